// The tool's start-up: banner, command line, mode and the run.
#ifndef RUKC_APP_START_UP_H_
#define RUKC_APP_START_UP_H_

// Runs the tool on the process arguments; the result is the exit status,
// 0 on every path.
int RunRukC(int argc, char** argv);

#endif  // RUKC_APP_START_UP_H_
