// The process's standard streams and the few user-interface services the
// tool asks of its host: framework start-up, a message box, the wait cursor.
#ifndef RUKC_PLATFORM_CONSOLE_H_
#define RUKC_PLATFORM_CONSOLE_H_

#include <string>
#include <string_view>

namespace platform {

// Writes bytes to standard output / standard error as they stand. After a
// failed write to standard output (a closed pipe) it writes nothing more.
void WriteOut(std::string_view bytes);
void WriteErr(std::string_view bytes);

// Starts the host's application framework; false when it cannot.
bool InitFramework();

// Shows `text` (code page 932) to the user with an OK button, and returns
// when the user has seen it. Where no message box can be shown the text goes
// to standard error, followed by a line end.
void ShowMessageBox(std::string_view text);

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
