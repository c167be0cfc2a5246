#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "platform/file.h"
#include "platform/host_files.h"

namespace platform {
namespace {

bool Refuse(int error, std::string* err) {
  errno = error;
  if (err != nullptr) *err = std::strerror(error);
  return false;
}

// The same for the opens, which give no file.
std::nullptr_t Refused(int error, std::string* err) {
  Refuse(error, err);
  return nullptr;
}

// Opens the regular file `path` for reading: the host's form a listing gave
// (`host_path`) as it stands; else as written first, so that the usual open
// costs no lookup, and only a path that is not there is looked up again.
// Anything but a regular file is refused, and a FIFO is not waited for. -1
// with errno on failure.
int OpenForReading(const std::string& path, const std::string& host_path, struct stat* info) {
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int fd = -1;
  if (!host_path.empty()) {
    fd = open(host_path.c_str(), flags);
  } else {
    std::string plain = path;
    std::replace(plain.begin(), plain.end(), '\\', '/');
    fd = open(plain.c_str(), flags);
    if (fd < 0) fd = open(NativePath(path).c_str(), flags);
  }
  if (fd < 0) return -1;
  // Asked of the open file: no second walk of the path.
  int error = 0;
  if (fstat(fd, info) != 0) {
    error = errno;
  } else if (S_ISDIR(info->st_mode)) {
    error = EISDIR;  // Windows cannot open a directory as a file either.
  } else if (!S_ISREG(info->st_mode)) {
    error = EINVAL;
  }
  if (error == 0) return fd;
  close(fd);
  errno = error;
  return -1;
}

}  // namespace

std::unique_ptr<File> File::Open(const std::string& path, const char* mode, std::string* err) {
  // The runtime's modes name text or binary; POSIX streams are always bytes,
  // so the translation is ours and the letter is dropped.
  bool text = std::strchr(mode, 'b') == nullptr;
  std::string posix_mode;
  for (const char* m = mode; *m; ++m) {
    if (*m != 't' && *m != 'b') posix_mode.push_back(*m);
  }
  std::FILE* stream = nullptr;
  if (posix_mode == "r") {
    struct stat info;
    int fd = OpenForReading(path, std::string(), &info);
    if (fd < 0) return Refused(errno, err);
    stream = fdopen(fd, "r");
    if (stream == nullptr) {
      int error = errno;
      close(fd);
      return Refused(error, err);
    }
    return std::unique_ptr<File>(new File(stream, text));
  }
  stream = std::fopen(NativePath(path).c_str(), posix_mode.c_str());
  if (stream == nullptr) return Refused(errno, err);
  struct stat info;
  if (fstat(fileno(stream), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(stream);
    return Refused(EISDIR, err);
  }
  return std::unique_ptr<File>(new File(stream, text));
}

File::~File() { Close(); }

int File::AtEnd() {
  at_end_ = true;
  if (read_error_ == 0 && std::ferror(stream_) != 0) read_error_ = errno != 0 ? errno : EIO;
  return kEndOfFile;
}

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
  if (stream_ == nullptr) {
    failed_ = true;  // closed: nothing to write to
    return false;
  }
  if (!text_) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) failed_ = true;
    return !failed_;
  }
  // Translated through a buffer: one call of the stream for many lines.
  char buffer[16 * 1024];
  std::size_t used = 0;
  auto flush = [&] {
    if (std::fwrite(buffer, 1, used, stream_) != used) failed_ = true;
    used = 0;
  };
  const char* next = bytes.data();
  const char* end = next + bytes.size();
  while (next < end) {
    const void* found = std::memchr(next, '\n', static_cast<std::size_t>(end - next));
    const char* lf = found == nullptr ? end : static_cast<const char*>(found);
    std::size_t length = static_cast<std::size_t>(lf - next);
    if (used + length + 2 > sizeof buffer) {
      flush();
      if (length + 2 > sizeof buffer) {  // a line longer than the buffer goes as it is
        if (std::fwrite(next, 1, length, stream_) != length) failed_ = true;
        next += length;
        length = 0;
      }
    }
    std::memcpy(buffer + used, next, length);
    used += length;
    if (lf == end) break;
    buffer[used++] = '\r';
    buffer[used++] = '\n';
    next = lf + 1;
  }
  flush();
  return !failed_;
}

bool File::ReadFailed(std::string* reason) const {
  if (read_error_ == 0) return false;
  if (reason != nullptr) *reason = std::strerror(static_cast<int>(read_error_));
  return true;
}

bool File::Close() {
  at_end_ = true;  // a closed file reads as ended
  if (stream_ == nullptr) return !failed_;
  if (std::fclose(stream_) != 0) failed_ = true;
  stream_ = nullptr;
  return !failed_;
}

std::unique_ptr<RegularFile> RegularFile::Open(const std::string& path,
                                               const std::string& host_path, std::string* err) {
  struct stat info;
  int fd = OpenForReading(path, host_path, &info);
  if (fd < 0) return Refused(errno, err);
  FileId id{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), true};
  return std::unique_ptr<RegularFile>(
      new RegularFile(fd, static_cast<std::uint64_t>(info.st_size), id));
}

RegularFile::~RegularFile() { close(handle_); }

std::size_t RegularFile::Read(char* out, std::size_t max) {
  for (;;) {
    ssize_t got = read(handle_, out, max);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) {
      if (read_error_.empty()) read_error_ = std::strerror(errno);
      return 0;
    }
  }
}

bool RegularFile::Rewind() { return lseek(handle_, 0, SEEK_SET) == 0; }


}  // namespace platform
