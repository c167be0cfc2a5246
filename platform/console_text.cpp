#include "platform/console_text.h"

namespace platform {

ConsoleText& ConsoleText::Add(std::string_view bytes, bool system) {
  if (bytes.empty()) return *this;
  bytes_.append(bytes);
  // A piece of the same origin as the last one only extends it.
  if (!pieces_.empty() && pieces_.back().system == system) {
    pieces_.back().end = bytes_.size();
  } else {
    pieces_.push_back({bytes_.size(), system});
  }
  return *this;
}

std::string ForUtf8Terminal(const ConsoleText& text, Cp932Decoder* own) {
  std::string utf8;
  utf8.reserve(text.bytes().size() * 3 / 2);
  text.Decode(
      own, [&utf8](char16_t c) { AppendUtf8(c, &utf8); },
      [&utf8](std::string_view bytes) { utf8.append(bytes); });
  return utf8;
}

}  // namespace platform
