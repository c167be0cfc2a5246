#include <windows.h>

#include <string>

#include "platform/console.h"

namespace platform {

// The tool is a plain console program; there is no framework to start.
bool InitFramework() { return true; }

void ShowMessageBox(std::string_view text) {
  std::string terminated(text);
  int answer = MessageBoxA(nullptr, terminated.c_str(), "RukC", MB_OK);
  // Windows gives 0 and Wine without a display -1 when no box can be shown;
  // the text must still reach the user.
  if (answer == 0 || answer == -1) {
    WriteErr(text);
    WriteErr("\n");
  }
}

WaitCursor::WaitCursor() {
  saved_ = GetCursor();
  // IDC_WAIT, spelled for the A function whatever UNICODE says.
  HCURSOR wait = LoadCursorA(nullptr, MAKEINTRESOURCEA(32514));
  if (wait != nullptr) SetCursor(wait);
}

WaitCursor::~WaitCursor() { SetCursor(static_cast<HCURSOR>(saved_)); }

}  // namespace platform
