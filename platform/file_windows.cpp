#include <io.h>
#include <windows.h>

#include <cstring>

#include "platform/file.h"

namespace platform {

// The C runtime's own text mode does the CR LF and 0x1A handling, so the
// mode goes to fopen as given and the bytes pass through unchanged here.
std::unique_ptr<File> File::OpenChecked(const std::string& path, const char* mode,
                                        bool regular_only) {
  // A failed open leaves the system's code for LastErrorCode(); nothing
  // here calls the system after it.
  std::FILE* stream = std::fopen(path.c_str(), mode);
  if (stream == nullptr) return nullptr;
  // A device (CON, NUL, COM1) or a pipe is no source: reading it would wait
  // or never end.
  if (regular_only && mode[0] == 'r' &&
      GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)))) != FILE_TYPE_DISK) {
    std::fclose(stream);
    SetLastError(ERROR_BAD_FILE_TYPE);
    return nullptr;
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

unsigned long LastErrorCode() { return GetLastError(); }
void SetLastErrorCode(unsigned long code) { SetLastError(static_cast<DWORD>(code)); }

}  // namespace platform
