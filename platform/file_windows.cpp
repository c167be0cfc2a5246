#include <io.h>
#include <windows.h>

#include <cstring>

#include "platform/file.h"
#include "platform/file_system.h"

namespace platform {
namespace {

std::nullptr_t Refused(unsigned long error, std::string* err) {
  if (err != nullptr) *err = ErrorText(error);
  SetLastError(error);
  return nullptr;
}

// A device (CON, NUL, COM1) or a pipe is no source: reading it would wait
// or never end.
bool IsDiskFile(std::FILE* stream) {
  return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)))) == FILE_TYPE_DISK;
}

}  // namespace

// The C runtime's own text mode does the CR LF and 0x1A handling, so the
// mode goes to fopen as given and the bytes pass through unchanged here.
std::unique_ptr<File> File::OpenChecked(const std::string& path, const char* mode,
                                        bool regular_only, std::string* err) {
  std::FILE* stream = std::fopen(path.c_str(), mode);
  if (stream == nullptr) return Refused(GetLastError(), err);
  if (regular_only && mode[0] == 'r' && !IsDiskFile(stream)) {
    std::fclose(stream);
    return Refused(ERROR_BAD_FILE_TYPE, err);
  }
  return std::unique_ptr<File>(new File(stream, std::strchr(mode, 'b') == nullptr));
}

File::~File() { Close(); }

// Unused here: GetChar reads through the runtime's text mode.
int File::TranslateTextByte(int c) { return c; }

bool File::Write(std::string_view bytes) {
  if (stream_ == nullptr) return false;  // closed
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) failed_ = true;
  return !failed_;
}

bool File::PutChar(int byte) {
  if (stream_ == nullptr) return false;  // closed
  if (std::putc(byte, stream_) == EOF) failed_ = true;
  return !failed_;
}

bool File::ReadFailed() const { return stream_ != nullptr && std::ferror(stream_) != 0; }

bool File::Close() {
  if (stream_ == nullptr) return !failed_;
  if (std::fclose(stream_) != 0) failed_ = true;
  stream_ = nullptr;
  return !failed_;
}

std::unique_ptr<RegularFile> RegularFile::Open(const std::string& path, std::string* err) {
  std::FILE* stream = std::fopen(path.c_str(), "rb");
  if (stream == nullptr) return Refused(GetLastError(), err);
  if (!IsDiskFile(stream)) {
    std::fclose(stream);
    return Refused(ERROR_BAD_FILE_TYPE, err);
  }
  // The stream's own file number stays open for the reads; the stream
  // object itself is not needed.
  int handle = _dup(_fileno(stream));
  std::fclose(stream);
  if (handle < 0) return Refused(GetLastError(), err);
  long long size = _filelengthi64(handle);
  return std::unique_ptr<RegularFile>(
      new RegularFile(handle, size < 0 ? 0 : static_cast<std::uint64_t>(size)));
}

RegularFile::~RegularFile() { _close(handle_); }

bool RegularFile::ReadAll(std::string* bytes, std::string* err) {
  bytes->resize(static_cast<std::size_t>(size_) + 1);
  std::size_t length = 0;
  for (;;) {
    if (length == bytes->size()) bytes->resize(bytes->size() * 2);  // it grew meanwhile
    std::size_t want = bytes->size() - length;
    unsigned chunk = want > (1u << 30) ? (1u << 30) : static_cast<unsigned>(want);
    int got = _read(handle_, &(*bytes)[length], chunk);
    if (got < 0) {
      bytes->clear();
      Refused(_doserrno != 0 ? _doserrno : ERROR_READ_FAULT, err);
      return false;
    }
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
    if (length == size_ && length < bytes->size()) break;
  }
  bytes->resize(length);
  return true;
}

std::size_t RegularFile::Read(char* out, std::size_t max, std::string* err) {
  std::size_t length = 0;
  while (length < max) {
    std::size_t want = max - length;
    unsigned chunk = want > (1u << 30) ? (1u << 30) : static_cast<unsigned>(want);
    int got = _read(handle_, out + length, chunk);
    if (got < 0) {
      Refused(_doserrno != 0 ? _doserrno : ERROR_READ_FAULT, err);
      break;
    }
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
  }
  return length;
}

bool RegularFile::Rewind() { return _lseeki64(handle_, 0, SEEK_SET) == 0; }

unsigned long LastErrorCode() { return GetLastError(); }
void SetLastErrorCode(unsigned long code) { SetLastError(static_cast<DWORD>(code)); }

}  // namespace platform
