#include "platform/console.h"

#include <cstdio>
#include <mutex>

#include "platform/terminal.h"

namespace platform {

namespace {

// What a stream's terminal holds between writes: a lead byte that waits for
// its trail byte, which may come from another thread's write.
struct Terminal {
  std::mutex lock;
  Cp932Decoder own;
};

Terminal& TerminalOf(StdStream stream) {
  static Terminal terminals[2];
  return terminals[stream == StdStream::kOut ? 0 : 1];
}

// `text` when the caller made one, else `bytes` as the tool's own text. The
// C runtime's streams carry the bytes on every platform; on Windows they
// keep the runtime's text mode, so a console tool's lines end in CR LF.
// Once a write to standard output has failed (the reader of a pipe left:
// `rukc ... | head`) nothing more is tried: the run goes on without it.
void Write(StdStream stream, std::string_view bytes, const ConsoleText* text) {
  if (stream == StdStream::kOut && std::ferror(stdout) != 0) return;
  if (!IsPersonsTerminal(stream)) {
    std::fwrite(bytes.data(), 1, bytes.size(), FileOf(stream));
    return;
  }
  Terminal& terminal = TerminalOf(stream);
  std::lock_guard<std::mutex> hold(terminal.lock);
  if (text != nullptr) {
    ShowOnTerminal(stream, *text, &terminal.own);
  } else {
    ShowOnTerminal(stream, ConsoleText().Own(bytes), &terminal.own);
  }
}

}  // namespace

void WriteOut(std::string_view bytes) { Write(StdStream::kOut, bytes, nullptr); }
void WriteOut(const ConsoleText& text) { Write(StdStream::kOut, text.bytes(), &text); }

// Standard output first, so that the two streams keep their order; and
// standard error at once after each write: the Windows C runtime buffers it
// when it goes to a file, and "> log 2>&1" would then get the failures only
// at the end, after all the messages that came later.
namespace {

void WriteErrInOrder(std::string_view bytes, const ConsoleText* text) {
  std::fflush(stdout);
  Write(StdStream::kErr, bytes, text);
  std::fflush(stderr);
}

}  // namespace

void WriteErr(std::string_view bytes) { WriteErrInOrder(bytes, nullptr); }
void WriteErr(const ConsoleText& text) { WriteErrInOrder(text.bytes(), &text); }

}  // namespace platform
