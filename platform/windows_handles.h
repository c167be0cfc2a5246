// What the Windows side of the layer asks of a path through a handle.
#ifndef RUKC_PLATFORM_WINDOWS_HANDLES_H_
#define RUKC_PLATFORM_WINDOWS_HANDLES_H_

#include <windows.h>

#include <string>

namespace platform {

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
