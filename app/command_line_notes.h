// The lines that tell a person how the command line was read where it may
// not be what was meant: each plain word that is not used, and each used
// word that begins with "-" but is no option word. They go to standard
// error only, so the standard output and the run stay as without them.
#ifndef RUKC_APP_COMMAND_LINE_NOTES_H_
#define RUKC_APP_COMMAND_LINE_NOTES_H_

#include "app/command_line.h"
#include "platform/file_system.h"

// One line for each such word of `values`, in the order of the words.
void SayCommandLineNotes(platform::FileSystem& files, const RunValues& values);

#endif  // RUKC_APP_COMMAND_LINE_NOTES_H_
