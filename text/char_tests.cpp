#include "text/char_tests.h"

bool HasNonBlank(std::string_view text) {
  // Only blanks come before the first other byte, so no terminator either.
  std::size_t first = SkipBlanks(text, 0);
  return first < text.size() && text[first] != '\0';
}

std::size_t CharFromEnd(std::string_view text, char c, std::size_t distance) {
  if (text.size() <= distance) return kNoPosition;
  std::size_t pos = text.size() - 1 - distance;
  return text[pos] == c ? pos : kNoPosition;
}
