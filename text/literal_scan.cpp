#include "text/literal_scan.h"

#include "text/shift_jis.h"

namespace {

// The walk over literals, escapes and double-byte characters: fed every
// byte in order, it says which bytes are plain. At a plain byte every flag
// is clear, just as a fresh walk would start.
class PlainWalk {
 public:
  bool IsPlain(char c) {
    if (escape_) {
      escape_ = false;
    } else if (second_byte_) {
      second_byte_ = false;
    } else if (IsLeadByte(c)) {
      second_byte_ = true;
    } else if (c == '\\') {
      escape_ = true;
    } else if (in_double_) {
      if (c == '"') in_double_ = false;
    } else if (in_single_) {
      if (c == '\'') in_single_ = false;
    } else if (c == '"') {
      in_double_ = true;
    } else if (c == '\'') {
      in_single_ = true;
    } else {
      return true;
    }
    return false;
  }

 private:
  bool escape_ = false, second_byte_ = false, in_double_ = false, in_single_ = false;
};

}  // namespace

std::size_t NextPlainChar(std::string_view text, std::size_t pos) {
  PlainWalk walk;
  for (std::size_t i = pos; i < text.size(); ++i) {
    if (text[i] == '\0') break;
    if (walk.IsPlain(text[i])) return i;
  }
  return kNoPosition;
}

int CountBracketBalance(std::string_view text, char open, char close) {
  // One walk over the text gives what restarting NextPlainChar after each
  // plain byte would. Most lines hold neither bracket: nothing to count.
  if (text.find(open) == std::string_view::npos && text.find(close) == std::string_view::npos) {
    return 0;
  }
  // Without quotes, backslashes, bytes from 0x80 up and terminators every
  // byte is plain, and a plain count does.
  int balance = 0;
  bool simple = true;
  for (char c : text) {
    if (c == '"' || c == '\'' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) >= 0x80) {
      simple = false;
      break;
    }
    balance += (c == open) - (c == close);
  }
  if (simple) return balance;
  balance = 0;
  PlainWalk walk;
  for (char c : text) {
    if (c == '\0') break;
    if (!walk.IsPlain(c)) continue;
    if (c == open) {
      ++balance;
    } else if (c == close) {
      --balance;
    }
  }
  return balance;
}

namespace {

struct BracketBytes {
  bool is_bracket[256];
  constexpr BracketBytes() : is_bracket() {
    for (char c : {'{', '}', '(', ')', '[', ']'}) is_bracket[static_cast<unsigned char>(c)] = true;
  }
};
constexpr BracketBytes kBracketBytes;

}  // namespace

BracketCounts CountBrackets(std::string_view text) {
  BracketCounts counts;
  // Most texts hold no bracket at all: nothing to count.
  std::size_t i = 0;
  while (i < text.size() && !kBracketBytes.is_bracket[static_cast<unsigned char>(text[i])]) ++i;
  if (i == text.size()) return counts;
  PlainWalk walk;
  for (char c : text) {
    if (c == '\0') break;
    if (!walk.IsPlain(c)) continue;
    switch (c) {
      case '{': ++counts.braces; break;
      case '}': --counts.braces; break;
      case '(': ++counts.parens; break;
      case ')': --counts.parens; break;
      case '[': ++counts.brackets; break;
      case ']': --counts.brackets; break;
      default: break;
    }
  }
  return counts;
}
