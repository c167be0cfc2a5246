#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstring>
#include <mutex>

#include "platform/process_guards.h"

namespace platform {
namespace {

// The console's handler runs on a thread of its own: it waits on the lock
// while a name is given or taken away.
std::recursive_mutex g_remove_lock;
char g_remove_path[MAX_PATH + 1];
bool g_has_remove_path = false;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    std::lock_guard<std::recursive_mutex> lock(g_remove_lock);
    // The file is open with FILE_SHARE_DELETE: it goes when the process
    // closes it on its way out.
    if (g_has_remove_path) DeleteFileA(g_remove_path);
  }
  return FALSE;  // the system's own handler then ends the process
}

// A standard stream without a handle at the start gets the null device.
void OpenIfClosed(int fd) {
  if (_get_osfhandle(fd) >= 0) return;
  int null = _open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
  if (null < 0 || null == fd) return;
  _dup2(null, fd);
  _close(null);
}

}  // namespace

void GuardProcess() {
  for (int fd = 0; fd <= 2; ++fd) OpenIfClosed(fd);
  // A write to a pipe whose reader left fails on Windows; nothing ends the process.
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void WithInterruptsHeld(const std::function<void()>& step) {
  std::lock_guard<std::recursive_mutex> lock(g_remove_lock);
  step();
}

void RemoveOnInterrupt(const std::string& native_path) {
  std::lock_guard<std::recursive_mutex> lock(g_remove_lock);
  g_has_remove_path = false;
  if (native_path.empty() || native_path.size() >= sizeof g_remove_path) return;
  std::memcpy(g_remove_path, native_path.c_str(), native_path.size() + 1);
  g_has_remove_path = true;
}

}  // namespace platform
