#include "text/word_splitter.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>

#include "text/char_tests.h"
#include "text/shift_jis.h"

namespace {

// The word being built. Its bytes are nearly always one range of the text,
// so they are only marked there and copied once, into the list; a word that
// skips bytes (a double-byte character outside quotes) is copied out.
struct WordBuilder {
  std::string_view text;
  std::size_t start = 0;
  std::size_t length = 0;
  bool copied = false;
  std::string bytes;

  bool empty() const { return copied ? bytes.empty() : length == 0; }
  // Adds the bytes [from, to) of the text.
  void Append(std::size_t from, std::size_t to) {
    if (copied) {
      bytes.append(text.data() + from, to - from);
    } else if (length == 0) {
      start = from;
      length = to - from;
    } else if (start + length == from) {
      length += to - from;
    } else {
      bytes.assign(text.data() + start, length);
      bytes.append(text.data() + from, to - from);
      copied = true;
    }
  }
  void Push(std::size_t at) { Append(at, at + 1); }
};

// The list's strings are overwritten in place, keeping their storage;
// `count` is how many are in use, and the list is cut to it at the end.
void EmitWord(WordBuilder* word, WordList* words, std::size_t* count) {
  if (!word->empty()) {
    std::string_view w = word->copied ? std::string_view(word->bytes)
                                      : word->text.substr(word->start, word->length);
    unsigned char first = static_cast<unsigned char>(w[0]);
    if (first != ' ' && first != '\t' && first != '\n' && first != 0xFF) {
      if (*count < words->size()) {
        (*words)[*count].assign(w.data(), w.size());
      } else {
        words->emplace_back(w);
      }
      ++*count;
    }
  }
  word->length = 0;
  word->copied = false;
  word->bytes.clear();
}

// Per byte: whether it is a delimiter, and whether it is plain, that is
// only extends the current word. Kept per thread for the last delimiter
// set, known by its bytes. It must have no destructor: in the MinGW-w64
// static build a std::string member faulted in its destructor at the end of
// a worker thread, whose emulated thread-local storage was already gone.
struct ByteTables {
  bool valid;
  std::uint64_t set[4];  // the delimiter bytes, one bit each
  bool is_delimiter[256];
  bool is_plain[256];
};

static_assert(std::is_trivially_destructible_v<ByteTables>);

const ByteTables& TablesFor(std::string_view delimiters) {
  thread_local ByteTables tables{};
  std::uint64_t set[4] = {0, 0, 0, 0};
  for (char d : delimiters) {
    unsigned char b = static_cast<unsigned char>(d);
    if (b != '\0') set[b / 64] |= std::uint64_t{1} << (b % 64);
  }
  if (tables.valid && std::equal(set, set + 4, tables.set)) return tables;
  tables.valid = true;
  std::copy(set, set + 4, tables.set);
  for (int b = 0; b < 256; ++b) {
    tables.is_delimiter[b] = (set[b / 64] >> (b % 64)) & 1;
    tables.is_plain[b] = !tables.is_delimiter[b] && !IsLeadByte(static_cast<unsigned char>(b)) &&
                         b != ' ' && b != '\t' && b != '\\' && b != '"' && b != '\'' &&
                         b != '\n' && b != 0xFF;
  }
  return tables;
}

}  // namespace

void GetWordX(std::string_view text, WordList* words, std::string_view delimiters,
              Diagnostics* diagnostics) {
  std::size_t end = text.find('\0');
  if (end == std::string_view::npos) end = text.size();
  text = text.substr(0, end);
  if (text.size() > kMaxWordText) {
    words->clear();
    std::string message = "GetWordX length over=" + std::to_string(text.size()) + "\n";
    message.append(text);
    message.push_back('\n');
    diagnostics->Report(message);
    return;
  }

  // The byte tests run for every byte: tables instead of searches, built
  // once per delimiter set (the scanners use one set all the time).
  const ByteTables& tables = TablesFor(delimiters);
  const bool* is_delimiter = tables.is_delimiter;
  const bool* is_plain = tables.is_plain;

  bool second_byte = false, in_double = false, in_single = false;
  bool escape = false, after_blank = false;
  WordBuilder word;
  word.text = text;
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    unsigned char byte = static_cast<unsigned char>(c);
    if (is_plain[byte] && !second_byte && !escape && !in_double && !in_single) {
      // A run of plain bytes goes into the word at once.
      std::size_t run = i + 1;
      while (run < text.size() && is_plain[static_cast<unsigned char>(text[run])]) ++run;
      word.Append(i, run);
      after_blank = false;
      i = run - 1;
      continue;
    }
    if (second_byte) {
      second_byte = false;
      if (in_double) word.Push(i);
      continue;
    }
    if (IsLeadByte(byte)) {
      second_byte = true;
      if (in_double) word.Push(i);
      continue;
    }
    if (after_blank) {
      if (IsBlank(c)) continue;
      after_blank = false;
    }
    if (escape) {
      escape = false;
      word.Push(i);
    } else if (c == '\\') {
      escape = true;
      word.Push(i);
    } else if (in_double || in_single) {
      word.Push(i);
      if (c == (in_double ? '"' : '\'')) {
        in_double = in_single = false;
        EmitWord(&word, words, &count);
      }
    } else if (c == '"' || c == '\'') {
      (c == '"' ? in_double : in_single) = true;
      word.Push(i);
    } else if (is_delimiter[byte]) {
      EmitWord(&word, words, &count);
      word.Push(i);
      EmitWord(&word, words, &count);
    } else if (c == '\n' || byte == 0xFF) {
      EmitWord(&word, words, &count);
      words->resize(count);
      return;
    } else if (IsBlank(c)) {
      EmitWord(&word, words, &count);
      after_blank = true;
    } else {
      word.Push(i);
    }
  }
  // The terminator: whatever word is unfinished (an open literal, a pending
  // escape or lead byte) is kept as it stands.
  EmitWord(&word, words, &count);
  words->resize(count);
}

bool SplitByChar(std::string_view text, WordList* pieces, char separator) {
  pieces->clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t next = text.find(separator, start);
    if (next == std::string_view::npos) next = text.size();
    if (next > start) pieces->emplace_back(text.substr(start, next - start));
    start = next + 1;
  }
  return !pieces->empty();
}
