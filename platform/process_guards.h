// What the process sets up before it touches a file: standard streams that
// stay its own, a closed pipe or a file-size limit that fails a write
// instead of ending the process, and the removal of a named temporary file
// when the process is interrupted.
#ifndef RUKC_PLATFORM_PROCESS_GUARDS_H_
#define RUKC_PLATFORM_PROCESS_GUARDS_H_

#include <functional>
#include <string>

namespace platform {

// Called first, while the process has one thread. A standard stream that
// is closed at the start is opened on the null device, so that no file the
// run opens takes its number (and gets the banner or a message). A write to
// a pipe or FIFO whose reader left fails (EPIPE), and one past the
// file-size limit fails (EFBIG), instead of ending the process. SIGINT,
// SIGTERM and SIGHUP (on Windows Ctrl+C, Ctrl+Break and the closing of the
// console) remove the file named by RemoveOnInterrupt, then
// end the process as they would have; one the process was started ignoring
// stays ignored.
void GuardProcess();

// Runs `step` with interrupts held back: a file that gets or loses its
// name in it, with RemoveOnInterrupt, is never caught in between. On POSIX
// only the calling thread holds them, so it must be the only one running.
void WithInterruptsHeld(const std::function<void()>& step);

// The temporary file an interrupt removes (the host's path), or none for
// the empty text. Called inside WithInterruptsHeld; a path too long to be
// held is not removed.
void RemoveOnInterrupt(const std::string& native_path);

}  // namespace platform

#endif  // RUKC_PLATFORM_PROCESS_GUARDS_H_
