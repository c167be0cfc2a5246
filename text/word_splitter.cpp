#include "text/word_splitter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include "text/char_tests.h"
#include "text/shift_jis.h"

namespace {

// The word being built. Its bytes are nearly always one range of the text,
// so they are only marked there; a word that skips bytes (a double-byte
// character outside quotes) is copied out, to the end of `copies`, which
// holds nothing else while the word grows.
struct WordBuilder {
  std::string_view text;
  std::string* copies = nullptr;
  std::size_t start = 0;
  std::size_t length = 0;
  bool copied = false;
  bool plain = true;  // only runs of plain bytes went in

  bool empty() const { return length == 0; }
  // Adds the bytes [from, to) of the text.
  void Append(std::size_t from, std::size_t to) {
    if (copied) {
      copies->append(text.data() + from, to - from);
    } else if (length == 0) {
      start = from;
    } else if (start + length != from) {
      std::size_t at = copies->size();
      copies->append(text.data() + start, length);
      copies->append(text.data() + from, to - from);
      start = at;
      copied = true;
    }
    length += to - from;
  }
  void Push(std::size_t at) {
    Append(at, at + 1);
    plain = false;
  }
  std::string_view view() const {
    return copied ? std::string_view(*copies).substr(start, length) : text.substr(start, length);
  }
};

// A word that begins with a blank, a line feed or 0xFF is no word.
inline bool BeginsWord(char first) {
  return first != ' ' && first != '\t' && first != '\n' && static_cast<unsigned char>(first) != 0xFF;
}

// Hands the word and whether it is plain to `emit` unless it is empty or no
// word, and starts the next one. False when `emit` wants no more words.
template <typename Emit>
bool EmitWord(WordBuilder* word, Emit& emit) {
  bool more = true;
  if (!word->empty()) {
    std::string_view w = word->view();
    if (BeginsWord(w[0])) more = emit(w, word->plain);
  }
  word->length = 0;
  word->copied = false;
  word->plain = true;
  return more;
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
  bool is_blank[256];  // a blank that is not a delimiter: it only separates
  // A delimiter that no rule of its own claims (see HasOwnRule): outside
  // literals it is a word of its own at once.
  bool is_lone_delimiter[256];
};

static_assert(std::is_trivially_destructible_v<ByteTables>);

std::array<std::uint64_t, 4> DelimiterSet(std::string_view delimiters) {
  std::array<std::uint64_t, 4> set = {0, 0, 0, 0};
  for (char d : delimiters) {
    unsigned char b = static_cast<unsigned char>(d);
    if (b != '\0') set[b / 64] |= std::uint64_t{1} << (b % 64);
  }
  return set;
}

// A byte that a rule of its own claims before the delimiter test: a lead
// byte, a blank, a backslash, a quote, a line feed, 0xFF or the terminator.
bool HasOwnRule(int b) {
  return IsLeadByte(static_cast<unsigned char>(b)) || b == ' ' || b == '\t' || b == '\\' ||
         b == '"' || b == '\'' || b == '\n' || b == 0xFF || b == '\0';
}

void FillTables(const std::array<std::uint64_t, 4>& set, ByteTables* tables) {
  tables->valid = true;
  std::copy(set.begin(), set.end(), tables->set);
  for (int b = 0; b < 256; ++b) {
    tables->is_delimiter[b] = (set[b / 64] >> (b % 64)) & 1;
    tables->is_plain[b] = !tables->is_delimiter[b] && !HasOwnRule(b);
    tables->is_blank[b] = (b == ' ' || b == '\t') && !tables->is_delimiter[b];
    tables->is_lone_delimiter[b] = tables->is_delimiter[b] && !HasOwnRule(b);
  }
}

// The standard set, the scanners' on every line, built once for all threads.
const ByteTables kStandardTables = [] {
  ByteTables tables{};
  FillTables(DelimiterSet(WordDelimiters), &tables);
  return tables;
}();

const ByteTables& TablesFor(std::string_view delimiters) {
  if (delimiters.data() == WordDelimiters.data() && delimiters.size() == WordDelimiters.size()) {
    return kStandardTables;
  }
  thread_local ByteTables tables{};
  std::array<std::uint64_t, 4> set = DelimiterSet(delimiters);
  if (!tables.valid || !std::equal(set.begin(), set.end(), tables.set)) FillTables(set, &tables);
  return tables;
}

// The text to split: a text that fits whole as it is (the split ends at a
// terminator, so it is not searched for one), a longer one up to its
// terminator; the empty text, with the message, when that is still longer
// than the splitter takes.
std::string_view AcceptedText(std::string_view text, Diagnostics* diagnostics, bool* accepted) {
  if (text.size() <= kMaxWordText) {
    *accepted = true;
    return text;
  }
  std::size_t end = text.find('\0');
  if (end == std::string_view::npos) end = text.size();
  text = text.substr(0, end);
  *accepted = text.size() <= kMaxWordText;
  if (!*accepted) {
    std::string message = "GetWordX length over=" + std::to_string(text.size()) + "\n";
    message.append(text);
    message.push_back('\n');
    diagnostics->Report(message);
    return {};
  }
  return text;
}

// Splits an accepted text, handing each word to `emit` as a view of the
// text or of `copies`, until `emit` returns false.
template <typename Emit>
void SplitText(std::string_view text, std::string_view delimiters, std::string* copies,
               Emit emit) {
  // The byte tests run for every byte: tables instead of searches, built
  // once per delimiter set (the scanners use one set all the time).
  const ByteTables& tables = TablesFor(delimiters);
  const bool* is_delimiter = tables.is_delimiter;
  const bool* is_plain = tables.is_plain;
  const bool* is_blank = tables.is_blank;
  const bool* is_lone_delimiter = tables.is_lone_delimiter;

  bool second_byte = false, in_double = false, in_single = false;
  bool escape = false, after_blank = false;
  WordBuilder word;
  word.text = text;
  word.copies = copies;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    unsigned char byte = static_cast<unsigned char>(c);
    if (!second_byte && !escape && !in_double && !in_single) {
      if (is_plain[byte]) {
        // A run of plain bytes goes into the word at once.
        std::size_t run = i + 1;
        while (run < text.size() && is_plain[static_cast<unsigned char>(text[run])]) ++run;
        word.Append(i, run);
        after_blank = false;
        i = run - 1;
        continue;
      }
      if (is_blank[byte]) {
        // The first blank after a word ends it; the others change nothing.
        if (!after_blank && !EmitWord(&word, emit)) return;
        after_blank = true;
        continue;
      }
      if (is_lone_delimiter[byte]) {
        after_blank = false;
        if (!EmitWord(&word, emit) || !emit(text.substr(i, 1), false)) return;
        continue;
      }
    }
    if (c == '\0') break;  // the terminator, in every state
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
        if (!EmitWord(&word, emit)) return;
      }
    } else if (c == '"' || c == '\'') {
      (c == '"' ? in_double : in_single) = true;
      word.Push(i);
    } else if (is_delimiter[byte]) {
      // A delimiter is a word of its own, handed over at once.
      if (!EmitWord(&word, emit)) return;
      if (BeginsWord(c) && !emit(text.substr(i, 1), false)) return;
    } else if (c == '\n' || byte == 0xFF) {
      EmitWord(&word, emit);
      return;
    } else {
      // Not a blank: one outside literals that is no delimiter went above.
      word.Push(i);
    }
  }
  // The terminator: whatever word is unfinished (an open literal, a pending
  // escape or lead byte) is kept as it stands.
  EmitWord(&word, emit);
}

}  // namespace

void GetWordX(std::string_view text, WordList* words, std::string_view delimiters,
              Diagnostics* diagnostics) {
  bool accepted = false;
  text = AcceptedText(text, diagnostics, &accepted);
  // The list's strings are overwritten in place, keeping their storage;
  // the list is cut to the words in use at the end.
  std::size_t count = 0;
  if (accepted) {
    std::string copies;
    SplitText(text, delimiters, &copies, [&](std::string_view w, bool) {
      if (count < words->size()) {
        (*words)[count].assign(w.data(), w.size());
      } else {
        words->emplace_back(w);
      }
      ++count;
      return true;
    });
  }
  words->resize(count);
}

void SplitWordsInto(std::string_view text, WordViews* words, std::string_view delimiters,
                    Diagnostics* diagnostics, WordTaker* taker) {
  words->words_.clear();
  bool accepted = false;
  text = AcceptedText(text, diagnostics, &accepted);
  if (!accepted) return;
  SplitText(text, delimiters, words->KeepCopies(text), [words, taker](std::string_view w, bool plain) {
    words->words_.emplace_back(w, plain);
    return taker->Take(words->size() - 1);
  });
}

namespace {

template <typename List>
bool SplitAt(std::string_view text, List* pieces, char separator) {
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

}  // namespace

bool SplitByChar(std::string_view text, WordList* pieces, char separator) {
  return SplitAt(text, pieces, separator);
}

bool SplitByChar(std::string_view text, std::vector<std::string_view>* pieces, char separator) {
  return SplitAt(text, pieces, separator);
}
