#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/process_guards.h"

namespace platform {
namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// Read by the handler, which may neither allocate nor lock: a fixed buffer
// and a flag, changed only while the interrupts are held.
char g_remove_path[4096];
volatile std::sig_atomic_t g_has_remove_path = 0;

extern "C" void OnInterrupt(int signal_number) {
  int saved = errno;
  if (g_has_remove_path) unlink(g_remove_path);
  // SA_RESETHAND gave the signal its default back: raised again, it ends
  // the process as soon as the handler returns.
  raise(signal_number);
  errno = saved;
}

sigset_t InterruptSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kInterrupts) sigaddset(&set, s);
  return set;
}

// A standard stream closed at the start gets the null device.
void OpenIfClosed(int fd) {
  if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return;
  int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  if (null < 0 || null == fd) return;
  dup2(null, fd);
  close(null);
}

}  // namespace

void GuardProcess() {
  for (int fd = 0; fd <= 2; ++fd) OpenIfClosed(fd);
  signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit (ulimit -f) a write fails with EFBIG, which is
  // said, instead of the process ending without a word.
  signal(SIGXFSZ, SIG_IGN);
  for (int s : kInterrupts) {
    struct sigaction old;
    if (sigaction(s, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    action.sa_mask = InterruptSet();  // one handler at a time
    action.sa_flags = SA_RESETHAND;
    sigaction(s, &action, nullptr);
  }
}

void WithInterruptsHeld(const std::function<void()>& step) {
  sigset_t held = InterruptSet(), before;
  pthread_sigmask(SIG_BLOCK, &held, &before);
  step();
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void RemoveOnInterrupt(const std::string& native_path) {
  g_has_remove_path = 0;
  if (native_path.empty() || native_path.size() >= sizeof g_remove_path) return;
  std::memcpy(g_remove_path, native_path.c_str(), native_path.size() + 1);
  g_has_remove_path = 1;
}

}  // namespace platform
