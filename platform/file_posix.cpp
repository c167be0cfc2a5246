#include <sys/stat.h>

#include <algorithm>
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
  // Reading: the path as written is tried first, so that the usual open
  // costs no lookup; only a path that is not there is looked up again.
  std::FILE* stream = nullptr;
  if (posix_mode[0] == 'r') {
    std::string plain = path;
    std::replace(plain.begin(), plain.end(), '\\', '/');
    stream = std::fopen(plain.c_str(), posix_mode.c_str());
  }
  if (stream == nullptr) stream = std::fopen(NativePath(path).c_str(), posix_mode.c_str());
  if (stream == nullptr) return nullptr;
  // Asked of the open file: no second walk of the path.
  struct stat info;
  if (fstat(fileno(stream), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(stream);
    errno = EISDIR;  // Windows cannot open a directory as a file either.
    return nullptr;
  }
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

std::size_t File::ReadTranslated(char* out, std::size_t max) {
  std::size_t length = 0;
  while (length < max && !at_end_) {
    std::size_t got = std::fread(out + length, 1, max - length, stream_);
    if (got == 0) break;
    char* chunk = out + length;
    if (!text_ || (std::memchr(chunk, '\r', got) == nullptr &&
                   std::memchr(chunk, 0x1A, got) == nullptr)) {
      length += got;
      continue;
    }
    // The same translation as GetChar: CR LF gives LF, a lone CR stays and
    // 0x1A ends the input.
    char* write = chunk;
    for (std::size_t i = 0; i < got; ++i) {
      char c = chunk[i];
      if (c == 0x1A) {
        at_end_ = true;
        break;
      }
      if (c == '\r') {
        int next = i + 1 < got ? static_cast<unsigned char>(chunk[i + 1]) : getc_unlocked(stream_);
        if (next == '\n') {
          if (i + 1 < got) continue;  // the LF that follows is copied next
          c = '\n';
        } else if (i + 1 >= got && next != EOF) {
          ungetc(next, stream_);
        }
      }
      *write++ = c;
    }
    length = static_cast<std::size_t>(write - out);
  }
  return length;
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
