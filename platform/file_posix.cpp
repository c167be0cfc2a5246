#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/file.h"
#include "platform/file_system.h"

namespace platform {

std::unique_ptr<File> File::Open(const std::string& path, const char* mode) {
  // The runtime's modes name text or binary; POSIX streams are always bytes,
  // so the translation is ours and the letter is dropped.
  bool text = std::strchr(mode, 'b') == nullptr;
  std::string posix_mode;
  for (const char* m = mode; *m; ++m) {
    if (*m != 't' && *m != 'b') posix_mode.push_back(*m);
  }
  std::string native = NativePath(path);
  struct stat info;
  if (stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    errno = EISDIR;  // Windows cannot open a directory as a file either.
    return nullptr;
  }
  std::FILE* stream = std::fopen(native.c_str(), posix_mode.c_str());
  if (stream == nullptr) return nullptr;
  return std::unique_ptr<File>(new File(stream, text));
}

File::~File() { Close(); }

int File::TranslateTextByte(int c) {
  if (c == 0x1A) {
    at_end_ = true;
    return kEndOfFile;
  }
  int next = getc_unlocked(stream_);
  if (next == '\n') return '\n';
  if (next != EOF) ungetc(next, stream_);
  return '\r';
}

bool File::Write(std::string_view bytes) {
  if (!text_) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) failed_ = true;
    return !failed_;
  }
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    if (std::fwrite(bytes.data() + start, 1, end - start, stream_) != end - start) failed_ = true;
    if (lf != std::string_view::npos && std::fwrite("\r\n", 1, 2, stream_) != 2) failed_ = true;
    start = end + 1;
  }
  return !failed_;
}

bool File::PutChar(int byte) {
  char c = static_cast<char>(byte);
  return Write(std::string_view(&c, 1));
}

bool File::Close() {
  if (stream_ == nullptr) return !failed_;
  if (std::fclose(stream_) != 0) failed_ = true;
  stream_ = nullptr;
  return !failed_;
}

unsigned long LastErrorCode() { return static_cast<unsigned long>(errno); }

}  // namespace platform
