// What the Windows side of the layer asks of a path through a handle.
#ifndef RUKC_PLATFORM_WINDOWS_HANDLES_H_
#define RUKC_PLATFORM_WINDOWS_HANDLES_H_

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/file.h"

namespace platform {

// The identity of the file behind `handle`: volume serial and file index;
// unknown when the system cannot tell.
inline FileId IdentityOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return FileId();
  return FileId{info.dwVolumeSerialNumber,
                (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, true};
}

// The identity of what `path` leads to, links followed (a folder too).
inline FileId IdentityOfPath(const std::string& path) {
  HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return FileId();
  FileId id = IdentityOf(handle);
  CloseHandle(handle);
  return id;
}

// A device (NUL, CON, COM1) or a named pipe: it takes bytes itself and is
// never deleted or replaced.
inline bool IsDeviceOrPipe(const std::string& path) {
  HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  DWORD type = GetFileType(handle);
  CloseHandle(handle);
  return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

}  // namespace platform

#endif  // RUKC_PLATFORM_WINDOWS_HANDLES_H_
