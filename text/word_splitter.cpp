#include "text/word_splitter.h"

#include <string>

#include "platform/console.h"
#include "text/char_tests.h"
#include "text/shift_jis.h"

namespace {

void EmitWord(std::string* word, WordList* words) {
  if (!word->empty()) {
    unsigned char first = static_cast<unsigned char>((*word)[0]);
    if (first != ' ' && first != '\t' && first != '\n' && first != 0xFF) {
      words->push_back(*word);
    }
  }
  word->clear();
}

}  // namespace

void GetWordX(std::string_view text, WordList* words, std::string_view delimiters) {
  words->clear();
  std::size_t end = text.find('\0');
  if (end == std::string_view::npos) end = text.size();
  text = text.substr(0, end);
  if (text.size() > kMaxWordText) {
    std::string message = "GetWordX length over=" + std::to_string(text.size()) + "\n";
    message.append(text);
    message.push_back('\n');
    platform::WriteOut(message);
    return;
  }

  bool second_byte = false, in_double = false, in_single = false;
  bool escape = false, after_blank = false;
  std::string word;
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (second_byte) {
      second_byte = false;
      if (in_double) word.push_back(c);
      continue;
    }
    if (IsLeadByte(byte)) {
      second_byte = true;
      if (in_double) word.push_back(c);
      continue;
    }
    if (after_blank) {
      if (IsBlank(c)) continue;
      after_blank = false;
    }
    if (escape) {
      escape = false;
      word.push_back(c);
    } else if (c == '\\') {
      escape = true;
      word.push_back(c);
    } else if (in_double || in_single) {
      word.push_back(c);
      if (c == (in_double ? '"' : '\'')) {
        in_double = in_single = false;
        EmitWord(&word, words);
      }
    } else if (c == '"' || c == '\'') {
      (c == '"' ? in_double : in_single) = true;
      word.push_back(c);
    } else if (IsCharInSet(c, delimiters)) {
      EmitWord(&word, words);
      word.push_back(c);
      EmitWord(&word, words);
    } else if (c == '\n' || byte == 0xFF) {
      EmitWord(&word, words);
      return;
    } else if (IsBlank(c)) {
      EmitWord(&word, words);
      after_blank = true;
    } else {
      word.push_back(c);
    }
  }
  // The terminator: whatever word is unfinished (an open literal, a pending
  // escape or lead byte) is kept as it stands.
  EmitWord(&word, words);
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
