#include <cstdio>

#include "platform/console.h"

namespace platform {

void WriteOut(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void WriteErr(std::string_view bytes) {
  std::fflush(stdout);
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

bool InitFramework() { return true; }

void ShowMessageBox(std::string_view text) {
  WriteErr(text);
  WriteErr("\n");
}

// A console has no pointer to change.
WaitCursor::WaitCursor() = default;
WaitCursor::~WaitCursor() = default;

}  // namespace platform
