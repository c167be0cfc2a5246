#include "text/shift_jis.h"

#include <cstring>
#include <limits>

std::int16_t MbStrLen(std::string_view text) {
  std::size_t end = text.find('\0');
  if (end == std::string_view::npos) end = text.size();
  std::size_t count = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (IsLeadByte(text[i]) && i + 1 < end) ++i, ++count;
    ++count;
  }
  constexpr std::size_t kMax = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(count > kMax ? kMax : count);
}
