// Scanning that steps over string and character literals, escapes and
// double-byte characters, and the bracket counts built on it.
#ifndef RUKC_TEXT_LITERAL_SCAN_H_
#define RUKC_TEXT_LITERAL_SCAN_H_

#include <cstddef>
#include <string_view>

#include "text/char_tests.h"
#include "text/shift_jis.h"

// The position of the first plain byte of `text` at or after `pos`: a byte
// outside literals, not escaped and not the second byte of a double-byte
// character. kNoPosition when the terminator (or the end) comes first.
// Restarting just after a plain byte continues the same scan.
std::size_t NextPlainChar(std::string_view text, std::size_t pos);

// True when the byte, standing alone, is plain: not a quote, a backslash,
// a lead byte or the terminator.
inline bool IsPlainByte(char c) {
  return c != '"' && c != '\'' && c != '\\' && c != '\0' && !IsLeadByte(c);
}

// Plain `open` characters minus plain `close` characters of `text`.
int CountBracketBalance(std::string_view text, char open, char close);

// The same, with the answer for a one-byte text (most tokens) at once.
inline int BracketBalance(std::string_view text, char open, char close) {
  if (text.size() == 1) {
    char c = text[0];
    if (c == open) return IsPlainByte(c) ? 1 : 0;
    if (c == close) return IsPlainByte(c) ? -1 : 0;
    return 0;
  }
  return CountBracketBalance(text, open, close);
}

// The balances of the three pairs of `text` in one pass, each the same as
// BracketBalance gives.
struct BracketCounts {
  int braces = 0;    // { }
  int parens = 0;    // ( )
  int brackets = 0;  // [ ]
};
BracketCounts CountBrackets(std::string_view text);

// The same, with the answer for a one-byte text (most tokens) at once.
inline BracketCounts CountTokenBrackets(std::string_view text) {
  if (text.size() != 1) return CountBrackets(text);
  BracketCounts counts;
  switch (text[0]) {
    case '{': counts.braces = 1; break;
    case '}': counts.braces = -1; break;
    case '(': counts.parens = 1; break;
    case ')': counts.parens = -1; break;
    case '[': counts.brackets = 1; break;
    case ']': counts.brackets = -1; break;
    default: break;
  }
  return counts;
}

inline int BraceBalance(std::string_view text) { return BracketBalance(text, '{', '}'); }

#endif  // RUKC_TEXT_LITERAL_SCAN_H_
