// The usage banner shown when the tool is called without arguments.
#ifndef RUKC_APP_USAGE_BANNER_H_
#define RUKC_APP_USAGE_BANNER_H_

#include "platform/file_system.h"

// Writes the 31 banner lines, each followed by a line end, in code page
// 932, to standard output.
void PrintUsage(platform::FileSystem& files);

#endif  // RUKC_APP_USAGE_BANNER_H_
