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

// Shows `text` on that terminal as the characters it stands for. A lead
// byte at the end of an own piece waits for the next text on the stream.
// Safe to call from any thread.
void ShowOnTerminal(StdStream stream, const ConsoleText& text);

}  // namespace platform

#endif  // RUKC_PLATFORM_TERMINAL_H_
