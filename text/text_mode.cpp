#include "text/text_mode.h"

#include <cstring>

std::size_t TextModeReader::Read(char* out, std::size_t max) {
  std::size_t length = 0;
  while (length < max && pos_ < raw_.size()) {
    // The bytes up to the next CR or 0x1A go across as they are.
    std::size_t room = max - length;
    std::size_t available = raw_.size() - pos_;
    std::size_t n = room < available ? room : available;
    const char* from = raw_.data() + pos_;
    std::size_t plain = 0;
    while (plain < n && from[plain] != '\r' && from[plain] != 0x1A) ++plain;
    std::memcpy(out + length, from, plain);
    length += plain;
    pos_ += plain;
    if (plain == n) continue;
    if (raw_[pos_] == 0x1A) {
      pos_ = raw_.size();  // nothing after it is read
      break;
    }
    // A CR: with the LF after it, one LF.
    bool pair = pos_ + 1 < raw_.size() && raw_[pos_ + 1] == '\n';
    out[length++] = pair ? '\n' : '\r';
    pos_ += pair ? 2 : 1;
  }
  return length;
}
