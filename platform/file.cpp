#include "platform/file.h"

namespace platform {

std::unique_ptr<File> File::Open(const std::string& path, const char* mode) {
  return OpenChecked(path, mode, true);
}

std::unique_ptr<File> File::OpenAnyKind(const std::string& path, const char* mode) {
  return OpenChecked(path, mode, false);
}

}  // namespace platform
