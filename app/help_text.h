// The help that "--help" alone asks for: what the tool is for, every form
// of its command line, its options, what goes to standard output and to
// standard error, the exit status, and where to read more.
#ifndef RUKC_APP_HELP_TEXT_H_
#define RUKC_APP_HELP_TEXT_H_

#include "platform/file_system.h"

// Writes the help, in code page 932, each line followed by a line end, to
// standard output.
void PrintHelp(platform::FileSystem& files);

#endif  // RUKC_APP_HELP_TEXT_H_
