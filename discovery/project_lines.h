// Reading a project file line by line, each line whole.
#ifndef RUKC_DISCOVERY_PROJECT_LINES_H_
#define RUKC_DISCOVERY_PROJECT_LINES_H_

#include <cstddef>
#include <string>

#include "platform/file_system.h"

// The most bytes of one line that are kept: far more than any entry the
// system could open takes (a path of 32,767 characters, each written as a
// character reference), so only a line that names no such file is cut,
// and a line without a line feed costs no more than this.
constexpr std::size_t kMaxProjectLine = 1 << 20;

// Sets `line` to the next line of `file`, up to and including its line
// feed (the last line may have none). Of a longer line only the first
// kMaxProjectLine bytes are kept, without its line feed; the rest of it is
// passed over. False, with the empty text, at the end of the input.
bool ReadProjectLine(platform::TextInput* file, std::string* line);

#endif  // RUKC_DISCOVERY_PROJECT_LINES_H_
