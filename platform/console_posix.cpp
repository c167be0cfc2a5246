#include "platform/console.h"

namespace platform {

bool InitFramework() { return true; }

void ShowMessageBox(std::string_view text) {
  WriteErr(text);
  WriteErr("\n");
}

// A console has no pointer to change.
WaitCursor::WaitCursor() = default;
WaitCursor::~WaitCursor() = default;

}  // namespace platform
