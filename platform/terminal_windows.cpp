#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace platform {

namespace {

// The console a stream writes to, or null when it goes to a file or a pipe.
// The C runtime's descriptor is asked, not GetStdHandle: it is what the
// stream writes to.
HANDLE ConsoleOf(StdStream stream) {
  std::intptr_t handle = _get_osfhandle(_fileno(FileOf(stream)));
  if (handle == -1 || handle == -2) return nullptr;
  DWORD mode = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) ? reinterpret_cast<HANDLE>(handle)
                                                                  : nullptr;
}

// Paths, arguments and the system's reasons are in the system's ANSI code
// page (the tool uses the A functions).
void AppendAnsi(std::string_view bytes, std::wstring* wide) {
  if (bytes.empty()) return;
  int size = static_cast<int>(bytes.size());
  int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  if (length <= 0) return;
  std::size_t at = wide->size();
  wide->resize(at + static_cast<std::size_t>(length));
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, &(*wide)[at], length);
}

// Older consoles refuse a single write of much more than 64 KiB.
constexpr std::size_t kConsoleChunk = 8192;

}  // namespace

bool IsPersonsTerminal(StdStream stream) { return ConsoleOf(stream) != nullptr; }

// WriteConsoleW shows the characters whatever the console's code page.
void ShowOnTerminal(StdStream stream, const ConsoleText& text, Cp932Decoder* own) {
  std::wstring wide;
  text.Decode(
      own, [&wide](char16_t c) { wide.push_back(static_cast<wchar_t>(c)); },
      [&wide](std::string_view bytes) { AppendAnsi(bytes, &wide); });
  // What the C runtime still holds goes out first.
  std::fflush(stdout);
  std::fflush(FileOf(stream));
  HANDLE console = ConsoleOf(stream);
  std::size_t at = 0;
  while (console != nullptr && at < wide.size()) {
    DWORD chunk = static_cast<DWORD>(std::min(wide.size() - at, kConsoleChunk));
    DWORD written = 0;
    if (!WriteConsoleW(console, wide.data() + at, chunk, &written, nullptr) || written == 0) break;
    at += written;
  }
  // A console that took nothing still gets the bytes.
  if (at == 0 && !wide.empty()) {
    std::fwrite(text.bytes().data(), 1, text.bytes().size(), FileOf(stream));
  }
}

}  // namespace platform
