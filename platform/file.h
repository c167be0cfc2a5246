// File streams with the Windows C runtime's modes on every platform, and
// regular files read whole.
//
// Text modes ("rt", "wt", "wt+", "at+"): a CR LF pair reads as one LF (a
// lone CR stays), the byte 0x1A ends the input, and each LF is written as
// CR LF. Binary modes ("rb", "wb") are byte for byte. Paths are the core's
// texts, with "\" as separator; the layer maps them to the host's form.
#ifndef RUKC_PLATFORM_FILE_H_
#define RUKC_PLATFORM_FILE_H_

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The identity of a file on its volume: device and inode, or volume serial
// and file index. Two paths with the same known identity name one file.
struct FileId {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool known = false;

  bool SameFileAs(const FileId& other) const {
    return known && other.known && volume == other.volume && index == other.index;
  }
};

class File {
 public:
  static constexpr int kEndOfFile = -1;

  // Opens `path` with a stream mode; null when it cannot be opened, with
  // the system's reason in `err` when given (the code is LastErrorCode()).
  // A reading mode takes regular files only (and links to them): a
  // directory, FIFO, device or socket is refused, without waiting for a
  // FIFO's writer.
  static std::unique_ptr<File> Open(const std::string& path, const char* mode,
                                    std::string* err = nullptr);

  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // The next byte (0..255), or kEndOfFile at the end of the input.
  int GetChar() {
#if defined(_WIN32)
    if (stream_ == nullptr) return kEndOfFile;
    int c = std::getc(stream_);
    return c == EOF ? AtEnd() : c;
#else
    if (at_end_ || stream_ == nullptr) return kEndOfFile;
    int c = getc_unlocked(stream_);
    if (c == EOF) return AtEnd();
    if (!text_ || (c != '\r' && c != 0x1A)) return c;
    return TranslateTextByte(c);
#endif
  }

  // Writes bytes (text mode: each LF as CR LF). False on a write error.
  bool Write(std::string_view bytes);
  bool PutChar(int byte);

  // True when a read failed before the end of the input (so far), with the
  // system's reason in `reason` when given; the reason is the one of the
  // failed read itself, whatever was called since.
  bool ReadFailed(std::string* reason = nullptr) const;

  // Flushes and closes; false when a write failed. The destructor closes too.
  bool Close();

 private:
  friend class StagedFile;
  File(std::FILE* stream, bool text) : stream_(stream), text_(text) {}
  int TranslateTextByte(int c);
  // The end of the input, or a failed read, whose code it keeps.
  int AtEnd();

  std::FILE* stream_;
  bool text_;
  bool at_end_ = false;
  bool failed_ = false;
  unsigned long read_error_ = 0;
};

// A regular file (or a link to one) to be read whole, as raw bytes: its
// size is known before its bytes are read.
class RegularFile {
 public:
  // Null, with the system's reason in `err`, when `path` cannot be opened
  // or is no regular file (a FIFO is refused without waiting for its writer).
  static std::unique_ptr<RegularFile> Open(const std::string& path, std::string* err);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  // The size the system gives for the file when it was opened.
  std::uint64_t size() const { return size_; }
  // The file's identity, asked of the open file.
  const FileId& id() const { return id_; }

  // Every byte to the end of the file (which may have grown or shrunk
  // since it was opened). False, with the reason in `err`, on a read error.
  bool ReadAll(std::string* bytes, std::string* err);

  // The next bytes, up to `max`, into `out`: at least one until the end,
  // where it gives 0. A read error gives 0 too, with its reason in `err`.
  std::size_t Read(char* out, std::size_t max, std::string* err);
  // The reason of the first read that failed; empty while none did.
  const std::string& read_error() const { return read_error_; }
  // Back to the first byte, for another pass; false when it cannot.
  bool Rewind();

 private:
  RegularFile(int handle, std::uint64_t size, FileId id) : handle_(handle), size_(size), id_(id) {}
  int handle_;  // a descriptor (POSIX) or the C runtime's file number (Windows)
  std::uint64_t size_;
  FileId id_;
  std::string read_error_;
};

// The operating system's code of the last failed call (errno, GetLastError),
// and the way to keep it across calls that may change it.
unsigned long LastErrorCode();
void SetLastErrorCode(unsigned long code);

}  // namespace platform

#endif  // RUKC_PLATFORM_FILE_H_
