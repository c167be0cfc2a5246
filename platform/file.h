// A file stream with the Windows C runtime's modes on every platform.
//
// Text modes ("rt", "wt", "wt+", "at+"): a CR LF pair reads as one LF (a
// lone CR stays), the byte 0x1A ends the input, and each LF is written as
// CR LF. Binary modes ("rb", "wb") are byte for byte. Paths are the core's
// texts, with "\" as separator; the layer maps them to the host's form.
#ifndef RUKC_PLATFORM_FILE_H_
#define RUKC_PLATFORM_FILE_H_

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class File {
 public:
  static constexpr int kEndOfFile = -1;

  // Opens `path` with a stream mode; null when it cannot be opened (the
  // cause is then LastErrorCode()). A reading mode takes regular files only
  // (and links to them): a directory, FIFO, device or socket is refused,
  // without waiting for a FIFO's writer.
  static std::unique_ptr<File> Open(const std::string& path, const char* mode);
  // The same, but a reading mode also takes a FIFO or a device as it is.
  static std::unique_ptr<File> OpenAnyKind(const std::string& path, const char* mode);

  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // The next byte (0..255), or kEndOfFile at the end of the input.
  int GetChar() {
#if defined(_WIN32)
    return stream_ == nullptr ? kEndOfFile : std::getc(stream_);
#else
    if (at_end_) return kEndOfFile;
    int c = RawGet();
    if (!text_ || (c != '\r' && c != 0x1A)) return c;
    return TranslateTextByte(c);
#endif
  }

  // Reads up to `max` bytes into `out`, translated as GetChar gives them;
  // fewer only at the end of the input, where it returns 0. Mixes freely
  // with GetChar.
  std::size_t Read(char* out, std::size_t max) {
#if defined(_WIN32)
    return stream_ == nullptr ? 0 : std::fread(out, 1, max, stream_);
#else
    return ReadTranslated(out, max);
#endif
  }

  // Writes bytes (text mode: each LF as CR LF). False on a write error.
  bool Write(std::string_view bytes);
  bool PutChar(int byte);

  // True when a read failed before the end of the input (so far).
  bool ReadFailed() const;

  // Flushes and closes; false when a write failed. The destructor closes too.
  bool Close();

 private:
  friend class StagedFile;
  static std::unique_ptr<File> OpenChecked(const std::string& path, const char* mode,
                                           bool regular_only);
  File(std::FILE* stream, bool text) : stream_(stream), text_(text) {}
  File(std::shared_ptr<const std::string> bytes, bool text)
      : stream_(nullptr), text_(text), bytes_(std::move(bytes)) {}
  int TranslateTextByte(int c);
  std::size_t ReadTranslated(char* out, std::size_t max);
#if !defined(_WIN32)
  // The untranslated bytes, from memory or from the stream.
  int RawGet() {
    if (bytes_ == nullptr) return getc_unlocked(stream_);
    if (pos_ >= bytes_->size()) return kEndOfFile;
    return static_cast<unsigned char>((*bytes_)[pos_++]);
  }
  void RawUnget(int c);
  std::size_t RawRead(char* out, std::size_t max);
#endif

  std::FILE* stream_;
  bool text_;
  bool at_end_ = false;
  bool failed_ = false;
  // POSIX reading of a small regular file: its bytes, read whole at the
  // open (and shared with the open that follows), instead of a stream.
  std::shared_ptr<const std::string> bytes_;
  std::size_t pos_ = 0;
};

// The operating system's code of the last failed call (errno, GetLastError),
// and the way to keep it across calls that may change it.
unsigned long LastErrorCode();
void SetLastErrorCode(unsigned long code);

}  // namespace platform

#endif  // RUKC_PLATFORM_FILE_H_
