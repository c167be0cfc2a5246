#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file.h"
#include "platform/file_system.h"

namespace platform {

namespace {

// Files up to this size are read whole at the open; the last one stays in
// memory for the next open of the same file, since a header is read twice
// in a row (the conditional block check, then the declaration scan). Two
// of them at most are held at once by each thread.
constexpr off_t kMaxWholeFile = 256 * 1024;

struct CachedFile {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  struct timespec modified = {0, 0};
  struct timespec changed = {0, 0};
  std::shared_ptr<const std::string> bytes;
};

CachedFile& LastFile() {
  thread_local CachedFile last;  // a header's two opens happen on one thread
  return last;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The file's bytes as a read to its end gives them; null when a read fails
// before the end (the stream is then used, which meets the same failure).
std::shared_ptr<const std::string> ReadWhole(int fd, const struct stat& info) {
  CachedFile& last = LastFile();
  if (last.bytes != nullptr && last.device == info.st_dev && last.inode == info.st_ino &&
      last.size == info.st_size && SameTime(last.modified, info.st_mtim) &&
      SameTime(last.changed, info.st_ctim)) {
    return std::move(last.bytes);  // kept for the one open that follows
  }
  last.bytes = nullptr;  // the old bytes go before the new are read
  auto bytes = std::make_shared<std::string>();
  // One byte more than the size: a read that stops short of it at the size
  // has met the end, and no further call is needed to see it.
  std::size_t size = static_cast<std::size_t>(info.st_size);
  bytes->resize(size + 1);
  std::size_t length = 0;
  for (;;) {
    if (length == bytes->size()) bytes->resize(bytes->size() * 2);  // it grew meanwhile
    ssize_t got = read(fd, &(*bytes)[length], bytes->size() - length);
    if (got < 0) {
      if (errno == EINTR) continue;
      return nullptr;
    }
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
    if (length == size && length < bytes->size()) break;
  }
  bytes->resize(length);
  last.device = info.st_dev;
  last.inode = info.st_ino;
  last.size = info.st_size;
  last.modified = info.st_mtim;
  last.changed = info.st_ctim;
  last.bytes = bytes;
  return bytes;
}

}  // namespace

std::unique_ptr<File> File::OpenChecked(const std::string& path, const char* mode,
                                        bool regular_only) {
  // The runtime's modes name text or binary; POSIX streams are always bytes,
  // so the translation is ours and the letter is dropped.
  bool text = std::strchr(mode, 'b') == nullptr;
  std::string posix_mode;
  for (const char* m = mode; *m; ++m) {
    if (*m != 't' && *m != 'b') posix_mode.push_back(*m);
  }
  if (posix_mode == "r") {
    // Reading: the path as written is tried first, so that the usual open
    // costs no lookup; only a path that is not there is looked up again.
    // A FIFO opened without O_NONBLOCK would wait for a writer.
    int flags = O_RDONLY | O_CLOEXEC | (regular_only ? O_NONBLOCK | O_NOCTTY : 0);
    std::string plain = path;
    std::replace(plain.begin(), plain.end(), '\\', '/');
    int fd = open(plain.c_str(), flags);
    if (fd < 0) fd = open(NativePath(path).c_str(), flags);
    if (fd < 0) return nullptr;
    // Asked of the open file: no second walk of the path.
    struct stat info;
    bool have_info = fstat(fd, &info) == 0;
    if (have_info && S_ISDIR(info.st_mode)) {
      close(fd);
      errno = EISDIR;  // Windows cannot open a directory as a file either.
      return nullptr;
    }
    if (regular_only && (!have_info || !S_ISREG(info.st_mode))) {
      close(fd);
      errno = EINVAL;
      return nullptr;
    }
    if (have_info && S_ISREG(info.st_mode) && info.st_size <= kMaxWholeFile) {
      std::shared_ptr<const std::string> bytes = ReadWhole(fd, info);
      if (bytes != nullptr) {
        close(fd);
        return std::unique_ptr<File>(new File(std::move(bytes), text));
      }
      if (lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        return nullptr;
      }
    }
    std::FILE* stream = fdopen(fd, "r");
    if (stream == nullptr) {
      close(fd);
      return nullptr;
    }
    return std::unique_ptr<File>(new File(stream, text));
  }
  std::FILE* stream = nullptr;
  if (posix_mode[0] == 'r') {
    std::string plain = path;
    std::replace(plain.begin(), plain.end(), '\\', '/');
    stream = std::fopen(plain.c_str(), posix_mode.c_str());
  }
  if (stream == nullptr) stream = std::fopen(NativePath(path).c_str(), posix_mode.c_str());
  if (stream == nullptr) return nullptr;
  struct stat info;
  if (fstat(fileno(stream), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(stream);
    errno = EISDIR;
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
  int next = RawGet();
  if (next == '\n') return '\n';
  if (next != EOF) RawUnget(next);
  return '\r';
}

void File::RawUnget(int c) {
  if (bytes_ == nullptr) {
    ungetc(c, stream_);
  } else {
    --pos_;  // always the byte just taken
  }
}

std::size_t File::RawRead(char* out, std::size_t max) {
  if (bytes_ == nullptr) return std::fread(out, 1, max, stream_);
  std::size_t n = std::min(max, bytes_->size() - pos_);
  std::memcpy(out, bytes_->data() + pos_, n);
  pos_ += n;
  return n;
}

std::size_t File::ReadTranslated(char* out, std::size_t max) {
  std::size_t length = 0;
  while (length < max && !at_end_) {
    std::size_t got = RawRead(out + length, max - length);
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
        int next = i + 1 < got ? static_cast<unsigned char>(chunk[i + 1]) : RawGet();
        if (next == '\n') {
          if (i + 1 < got) continue;  // the LF that follows is copied next
          c = '\n';
        } else if (i + 1 >= got && next != EOF) {
          RawUnget(next);
        }
      }
      *write++ = c;
    }
    length = static_cast<std::size_t>(write - out);
  }
  return length;
}

bool File::Write(std::string_view bytes) {
  if (stream_ == nullptr) {
    failed_ = true;  // read from memory, or closed: nothing to write to
    return false;
  }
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

bool File::ReadFailed() const { return stream_ != nullptr && std::ferror(stream_) != 0; }

bool File::Close() {
  bytes_ = nullptr;
  at_end_ = true;  // a closed file reads as ended
  if (stream_ == nullptr) return !failed_;
  if (std::fclose(stream_) != 0) failed_ = true;
  stream_ = nullptr;
  return !failed_;
}

unsigned long LastErrorCode() { return static_cast<unsigned long>(errno); }
void SetLastErrorCode(unsigned long code) { errno = static_cast<int>(code); }

}  // namespace platform
