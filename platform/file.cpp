#include "platform/file.h"

namespace platform {

std::unique_ptr<File> File::Open(const std::string& path, const char* mode, std::string* err) {
  return OpenChecked(path, mode, true, err);
}

std::unique_ptr<File> File::OpenAnyKind(const std::string& path, const char* mode,
                                        std::string* err) {
  return OpenChecked(path, mode, false, err);
}

}  // namespace platform
