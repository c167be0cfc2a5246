// The process's standard streams and the few user-interface services the
// tool asks of its host: framework start-up, a message box, the wait cursor.
#ifndef RUKC_PLATFORM_CONSOLE_H_
#define RUKC_PLATFORM_CONSOLE_H_

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Writes bytes to standard output / standard error as they stand.
void WriteOut(std::string_view bytes);
void WriteErr(std::string_view bytes);
// Standard output past any capture of this thread.
void WriteOutDirect(std::string_view bytes);

// While an OutputCapture lives, WriteOut on the thread that made it appends
// to the capture (or hands the bytes to its `forward`) instead of standard
// output; WriteErr is not captured. A capture made inside another on the
// same thread takes the bytes until it ends. Lets work done on another
// thread print in the order of the work.
class OutputCapture {
 public:
  OutputCapture();
  explicit OutputCapture(std::function<void(std::string_view)> forward);
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  // The bytes captured so far; the capture starts afresh.
  std::string Take();

 private:
  friend void WriteOut(std::string_view bytes);
  std::string bytes_;
  std::function<void(std::string_view)> forward_;
  OutputCapture* outer_;
};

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
