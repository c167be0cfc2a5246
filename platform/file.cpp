#include "platform/file.h"

#include <string>

namespace platform {

bool RegularFile::ReadAll(std::string* bytes, std::string* err) {
  // One byte more than the size: a read that stops short of it at the size
  // has met the end, and no further call is needed to see it.
  bytes->resize(static_cast<std::size_t>(size_) + 1);
  std::size_t length = 0;
  std::string read_error;
  for (;;) {
    if (length == bytes->size()) bytes->resize(bytes->size() * 2);  // it grew meanwhile
    std::size_t got = Read(&(*bytes)[length], bytes->size() - length, &read_error);
    if (!read_error.empty()) {
      bytes->clear();
      if (err != nullptr) *err = read_error;
      return false;
    }
    if (got == 0) break;
    length += got;
    if (length == size_ && length < bytes->size()) break;
  }
  bytes->resize(length);
  return true;
}

}  // namespace platform
