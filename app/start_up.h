// The tool's start-up: banner, command line, mode and the run.
#ifndef RUKC_APP_START_UP_H_
#define RUKC_APP_START_UP_H_

#include <string>
#include <vector>

#include "platform/file_system.h"

// Runs the tool on the process arguments, through the host's files and
// standard streams, with the process guarded (closed standard streams,
// interrupts, a closed pipe); the result is the exit status, 0 on every
// path.
int RunRukC(int argc, char** argv);

// The run itself: `arguments` are the program name and its arguments, and
// everything it reads and says goes through `files`.
int RunRukC(platform::FileSystem& files, const std::vector<std::string>& arguments);

#endif  // RUKC_APP_START_UP_H_
