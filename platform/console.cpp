#include <cstdio>
#include <utility>

#include "platform/console.h"

namespace platform {

namespace {

// A plain pointer: thread-local objects with destructors are avoided, as
// MinGW-w64's emulated thread-local storage can free them first.
thread_local OutputCapture* current_capture = nullptr;

}  // namespace

// The C runtime's streams on every platform: bytes on POSIX; on Windows
// they keep the runtime's text mode, so a console tool's lines end in CR LF.
void WriteOut(std::string_view bytes) {
  if (current_capture == nullptr) return WriteOutDirect(bytes);
  if (current_capture->forward_) return current_capture->forward_(bytes);
  current_capture->bytes_.append(bytes);
}

void WriteOutDirect(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

// Standard output first, so that the two streams keep their order.
void WriteErr(std::string_view bytes) {
  std::fflush(stdout);
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

OutputCapture::OutputCapture() : outer_(current_capture) { current_capture = this; }

OutputCapture::OutputCapture(std::function<void(std::string_view)> forward)
    : forward_(std::move(forward)), outer_(current_capture) {
  current_capture = this;
}

OutputCapture::~OutputCapture() { current_capture = outer_; }

std::string OutputCapture::Take() {
  std::string taken;
  taken.swap(bytes_);
  return taken;
}

}  // namespace platform
