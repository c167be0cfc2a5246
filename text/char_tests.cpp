#include "text/char_tests.h"

#include "text/shift_jis.h"

bool IsCharInSet(char c, std::string_view set) {
  return c != '\0' && set.find(c) != std::string_view::npos;
}

bool HasNonBlank(std::string_view text) {
  std::size_t length = static_cast<std::size_t>(MbStrLen(text));
  for (std::size_t i = 0; i < length && i < text.size(); ++i) {
    if (!IsBlank(text[i])) return true;
  }
  return false;
}

std::size_t CharFromEnd(std::string_view text, char c, std::size_t distance) {
  if (text.size() <= distance) return kNoPosition;
  std::size_t pos = text.size() - 1 - distance;
  return text[pos] == c ? pos : kNoPosition;
}
