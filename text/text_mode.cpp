#include "text/text_mode.h"

#include <cstring>

std::string_view TextModeReader::NextPiece() {
  while (!ended_ && raw_ != nullptr) {
    if (block_.empty()) {
      block_ = raw_->NextBlock();
      if (block_.empty()) break;
    }
    const char* data = block_.data();
    const void* cr = std::memchr(data, '\r', block_.size());
    std::size_t plain = cr != nullptr ? static_cast<const char*>(cr) - data : block_.size();
    const void* end = std::memchr(data, 0x1A, plain);
    if (end != nullptr) plain = static_cast<const char*>(end) - data;
    if (plain > 0) {
      std::string_view piece = block_.substr(0, plain);
      block_.remove_prefix(plain);
      return piece;
    }
    if (block_[0] == 0x1A) break;  // nothing after it is read
    // A CR: with the LF after it, which may begin the next block, one LF.
    block_.remove_prefix(1);
    if (block_.empty()) block_ = raw_->NextBlock();
    if (!block_.empty() && block_[0] == '\n') {
      block_.remove_prefix(1);
      return "\n";
    }
    return "\r";
  }
  ended_ = true;
  return {};
}
