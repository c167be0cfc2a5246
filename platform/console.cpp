#include <cstdio>

#include "platform/console.h"

namespace platform {

// The C runtime's streams on every platform: bytes on POSIX; on Windows
// they keep the runtime's text mode, so a console tool's lines end in CR LF.
// Once a write has failed (the reader of a pipe left: `rukc ... | head`)
// nothing more is tried: the run goes on without its standard output.
void WriteOut(std::string_view bytes) {
  if (std::ferror(stdout) != 0) return;
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// Standard output first, so that the two streams keep their order.
void WriteErr(std::string_view bytes) {
  std::fflush(stdout);
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

}  // namespace platform
