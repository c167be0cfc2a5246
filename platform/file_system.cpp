#include <string>

#include "platform/file_system.h"

namespace platform {

bool ReadAll(InputFile* file, std::string* bytes, std::string* err) {
  // One byte more than the size: a read that stops short of it at the size
  // has met the end, and no further call is needed to see it.
  const std::uint64_t size = file->size();
  bytes->resize(static_cast<std::size_t>(size) + 1);
  std::size_t length = 0;
  for (;;) {
    if (length == bytes->size()) bytes->resize(bytes->size() * 2);  // it grew meanwhile
    std::size_t got = file->Read(&(*bytes)[length], bytes->size() - length);
    if (!file->read_error().empty()) {
      bytes->clear();
      if (err != nullptr) *err = file->read_error();
      return false;
    }
    if (got == 0) break;
    length += got;
    if (length == size && length < bytes->size()) break;
  }
  bytes->resize(length);
  return true;
}

}  // namespace platform
