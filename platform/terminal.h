// The standard streams where a person reads them: the part of the console
// service that differs by system, for console.cpp.
#ifndef RUKC_PLATFORM_TERMINAL_H_
#define RUKC_PLATFORM_TERMINAL_H_

#include <cstdio>

#include "platform/console_text.h"

namespace platform {

enum class StdStream { kOut, kErr };

inline std::FILE* FileOf(StdStream stream) { return stream == StdStream::kOut ? stdout : stderr; }

// True when `stream` goes to a person's terminal that the text is converted
// for. Asked at each write: the descriptor may be moved (dup2) while the
// program runs, as the tests do to capture a stream.
bool IsPersonsTerminal(StdStream stream);

// Shows `text` on that terminal as the characters it stands for, its own
// pieces through the stream's decoder `own`, which holds a lead byte that
// ended the stream's last text. One call at a time per stream.
void ShowOnTerminal(StdStream stream, const ConsoleText& text, Cp932Decoder* own);

}  // namespace platform

#endif  // RUKC_PLATFORM_TERMINAL_H_
