// The process's standard streams and the few user-interface services the
// tool asks of its host: a message box, the wait cursor.
#ifndef RUKC_PLATFORM_CONSOLE_H_
#define RUKC_PLATFORM_CONSOLE_H_

#include <string>
#include <string_view>

#include "platform/console_text.h"

namespace platform {

// Write to standard output / standard error. To a file or a pipe the bytes
// go as they stand. To a person's terminal (a Windows console; a POSIX
// terminal whose locale's character set is UTF-8) they are shown as the
// characters they stand for: plain bytes as the tool's own text (code page
// 932), a ConsoleText piece by piece. A double-byte character may be split
// between two writes to the same stream. Standard output is flushed before
// each write to standard error, and standard error after it, so that the
// two keep their order in one file. After a failed write to standard
// output (a closed pipe) nothing more is written there.
void WriteOut(std::string_view bytes);
void WriteOut(const ConsoleText& text);
void WriteErr(std::string_view bytes);
void WriteErr(const ConsoleText& text);

// Shows `text` (code page 932) to the user with an OK button, and returns
// when the user has seen it; false where no message box can be shown (the
// caller then says it otherwise).
bool ShowMessageBox(std::string_view text);

// Shows the system's wait cursor for the lifetime of the object and then
// restores the cursor it found.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  [[maybe_unused]] void* saved_ = nullptr;  // the cursor to restore, where there is one
};

}  // namespace platform

#endif  // RUKC_PLATFORM_CONSOLE_H_
