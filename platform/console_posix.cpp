#include "platform/console.h"

namespace platform {

// A console tool has no box to show.
bool ShowMessageBox(std::string_view) { return false; }

// A console has no pointer to change.
WaitCursor::WaitCursor() = default;
WaitCursor::~WaitCursor() = default;

}  // namespace platform
