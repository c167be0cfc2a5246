#include <windows.h>

#include <string>

#include "platform/console.h"
#include "platform/cp932.h"

namespace platform {


// The text is code page 932 whatever the system's ANSI code page is, so the
// box is given its characters.
bool ShowMessageBox(std::string_view text) {
  std::wstring wide;
  DecodeCp932(text, [&wide](char16_t c) { wide.push_back(static_cast<wchar_t>(c)); });
  int answer = MessageBoxW(nullptr, wide.c_str(), L"RukC", MB_OK);
  // Windows gives 0 and Wine without a display -1 when no box can be shown.
  return answer != 0 && answer != -1;
}

WaitCursor::WaitCursor() {
  saved_ = GetCursor();
  // IDC_WAIT, spelled for the A function whatever UNICODE says.
  HCURSOR wait = LoadCursorA(nullptr, MAKEINTRESOURCEA(32514));
  if (wait != nullptr) SetCursor(wait);
}

WaitCursor::~WaitCursor() { SetCursor(static_cast<HCURSOR>(saved_)); }

}  // namespace platform
