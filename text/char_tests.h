// Tests on single characters and on the ends of lines.
#ifndef RUKC_TEXT_CHAR_TESTS_H_
#define RUKC_TEXT_CHAR_TESTS_H_

#include <cstddef>
#include <string_view>

constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

// Blanks are the space and the tab, nothing else.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// True when one of the bytes of `text` (up to its terminator) is not a blank.
bool HasNonBlank(std::string_view text);

// The position of the byte `distance` places before the last byte of `text`
// (0: the last byte) when the text is long enough and that byte is `c`;
// otherwise kNoPosition.
std::size_t CharFromEnd(std::string_view text, char c, std::size_t distance);

// True when `text` holds the byte `c` / the text `part`.
inline bool Contains(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}
inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// True when the first byte of `text` is an ASCII letter or "_": the token
// can be a name.
inline bool StartsAsName(std::string_view text) {
  if (text.empty()) return false;
  char c = text[0];
  return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// True when `text` begins with `prefix`.
inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// True when the last byte of `text` is `c`.
inline bool EndsWithChar(std::string_view text, char c) {
  return !text.empty() && text.back() == c;
}

// The position of the first byte of `text` at or after `pos` that is not a
// blank (the size of the text when there is none).
inline std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

#endif  // RUKC_TEXT_CHAR_TESTS_H_
