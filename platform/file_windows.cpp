#include <io.h>
#include <windows.h>

#include <cstring>

#include "platform/file.h"
#include "platform/host_files.h"
#include "platform/windows_handles.h"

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
std::unique_ptr<File> File::Open(const std::string& path, const char* mode, std::string* err) {
  std::FILE* stream = std::fopen(path.c_str(), mode);
  if (stream == nullptr) return Refused(GetLastError(), err);
  if (mode[0] == 'r' && !IsDiskFile(stream)) {
    std::fclose(stream);
    return Refused(ERROR_BAD_FILE_TYPE, err);
  }
  return std::unique_ptr<File>(new File(stream, std::strchr(mode, 'b') == nullptr));
}

File::~File() { Close(); }

// Unused here: GetChar reads through the runtime's text mode.
int File::TranslateTextByte(int c) { return c; }

int File::AtEnd() {
  at_end_ = true;
  if (read_error_ == 0 && std::ferror(stream_) != 0) {
    read_error_ = _doserrno != 0 ? _doserrno : ERROR_READ_FAULT;
  }
  return kEndOfFile;
}

bool File::Write(std::string_view bytes) {
  if (stream_ == nullptr) return false;  // closed
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) failed_ = true;
  return !failed_;
}

bool File::ReadFailed(std::string* reason) const {
  if (read_error_ == 0) return false;
  if (reason != nullptr) *reason = ErrorText(read_error_);
  return true;
}

bool File::Close() {
  if (stream_ == nullptr) return !failed_;
  if (std::fclose(stream_) != 0) failed_ = true;
  stream_ = nullptr;
  return !failed_;
}

// A listing gives the path as the core writes it: `host_path` is that.
std::unique_ptr<RegularFile> RegularFile::Open(const std::string& path, const std::string&,
                                               std::string* err) {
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
  FileId id = IdentityOf(reinterpret_cast<HANDLE>(_get_osfhandle(handle)));
  return std::unique_ptr<RegularFile>(
      new RegularFile(handle, size < 0 ? 0 : static_cast<std::uint64_t>(size), id));
}

RegularFile::~RegularFile() { _close(handle_); }

std::size_t RegularFile::Read(char* out, std::size_t max) {
  unsigned chunk = max > (1u << 30) ? (1u << 30) : static_cast<unsigned>(max);
  int got = _read(handle_, out, chunk);
  if (got >= 0) return static_cast<std::size_t>(got);
  if (read_error_.empty()) read_error_ = ErrorText(_doserrno != 0 ? _doserrno : ERROR_READ_FAULT);
  return 0;
}

bool RegularFile::Rewind() { return _lseeki64(handle_, 0, SEEK_SET) == 0; }


}  // namespace platform
