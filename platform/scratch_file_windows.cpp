#include <windows.h>

#include "platform/host_files.h"
#include "platform/scratch_file.h"

namespace platform {
namespace {

bool Refuse(unsigned long error, std::string* err) {
  if (err != nullptr) *err = ErrorText(error);
  SetLastError(error);
  return false;
}

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

// Each transfer of a positioned read or write, at most this many bytes.
constexpr std::size_t kMaxTransfer = 1 << 30;

}  // namespace

std::unique_ptr<ScratchFile> ScratchFile::Create(const std::string& folder, std::string* err) {
  std::string native = folder;
  if (native.empty()) {
    char temp[MAX_PATH + 1];
    DWORD length = GetTempPathA(sizeof temp, temp);
    if (length == 0 || length > MAX_PATH) {
      Refuse(length == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE, err);
      return nullptr;
    }
    native.assign(temp, length);
  } else {
    native = ExactNativePath(folder);
  }
  // GetTempFileName makes an empty file of a name nobody else has; it is
  // opened again at once, to be deleted when the handle is closed.
  char name[MAX_PATH + 1];
  if (GetTempFileNameA(native.c_str(), "rkc", 0, name) == 0) {
    Refuse(GetLastError(), err);
    return nullptr;
  }
  HANDLE handle = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    unsigned long error = GetLastError();
    DeleteFileA(name);
    Refuse(error, err);
    return nullptr;
  }
  return std::unique_ptr<ScratchFile>(new ScratchFile(reinterpret_cast<std::intptr_t>(handle)));
}

ScratchFile::~ScratchFile() { CloseHandle(HandleOf(handle_)); }

bool ScratchFile::Append(std::string_view bytes, std::uint64_t* offset, std::string* err) {
  std::uint64_t at = end_.fetch_add(bytes.size());
  *offset = at;
  std::lock_guard<std::mutex> lock(mutex_);
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    OVERLAPPED where = At(at);
    DWORD wrote = 0;
    DWORD size = static_cast<DWORD>(left < kMaxTransfer ? left : kMaxTransfer);
    if (!WriteFile(HandleOf(handle_), data, size, &wrote, &where)) {
      return Refuse(GetLastError(), err);
    }
    if (wrote == 0) return Refuse(ERROR_DISK_FULL, err);
    data += wrote;
    left -= wrote;
    at += wrote;
  }
  return true;
}

bool ScratchFile::ReadAt(std::uint64_t offset, char* out, std::size_t size, std::string* err) {
  std::lock_guard<std::mutex> lock(mutex_);
  while (size > 0) {
    OVERLAPPED where = At(offset);
    DWORD got = 0;
    DWORD part = static_cast<DWORD>(size < kMaxTransfer ? size : kMaxTransfer);
    if (!ReadFile(HandleOf(handle_), out, part, &got, &where)) return Refuse(GetLastError(), err);
    if (got == 0) return Refuse(ERROR_HANDLE_EOF, err);
    out += got;
    size -= got;
    offset += got;
  }
  return true;
}

}  // namespace platform
