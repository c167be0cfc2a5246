// The host's files: streams with the Windows C runtime's modes on every
// platform, and regular files read as raw bytes.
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

#include "platform/file_system.h"

namespace platform {

class File final : public TextInput {
 public:
  // Opens `path` with a stream mode; null when it cannot be opened, with
  // the system's reason in `err` when given.
  // A reading mode takes regular files only (and links to them): a
  // directory, FIFO, device or socket is refused, without waiting for a
  // FIFO's writer.
  static std::unique_ptr<File> Open(const std::string& path, const char* mode,
                                    std::string* err = nullptr);

  ~File() override;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // The next byte (0..255), or kEndOfFile at the end of the input.
  int GetChar() override {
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

  // True when a read failed before the end of the input (so far), with the
  // system's reason in `reason` when given; the reason is the one of the
  // failed read itself, whatever was called since.
  bool ReadFailed(std::string* reason = nullptr) const override;

  // Flushes and closes; false when a write failed. The destructor closes too.
  bool Close();

 private:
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

// A regular file (or a link to one) read as raw bytes: its size is known
// before its bytes are read.
class RegularFile final : public InputFile {
 public:
  // Null, with the system's reason in `err`, when `path` cannot be opened
  // or is no regular file (a FIFO is refused without waiting for its
  // writer). `host_path`, when not empty, is the host's form a listing
  // gave, opened as it stands.
  static std::unique_ptr<RegularFile> Open(const std::string& path,
                                           const std::string& host_path, std::string* err);
  ~RegularFile() override;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  std::uint64_t size() const override { return size_; }
  FileId id() const override { return id_; }
  std::size_t Read(char* out, std::size_t max) override;
  const std::string& read_error() const override { return read_error_; }
  bool Rewind() override;

 private:
  RegularFile(int handle, std::uint64_t size, FileId id) : handle_(handle), size_(size), id_(id) {}
  int handle_;  // a descriptor (POSIX) or the C runtime's file number (Windows)
  std::uint64_t size_;
  FileId id_;
  std::string read_error_;
};

}  // namespace platform

#endif  // RUKC_PLATFORM_FILE_H_
