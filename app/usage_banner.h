// The usage banner shown when the tool is called without arguments.
#ifndef RUKC_APP_USAGE_BANNER_H_
#define RUKC_APP_USAGE_BANNER_H_

constexpr int kUsageBannerLines = 31;

// Line `index` (0 to 30) of the banner, in code page 932, without line end.
const char* UsageBannerLine(int index);

// Writes the 31 banner lines, each followed by a line end, to standard output.
void PrintUsage();

#endif  // RUKC_APP_USAGE_BANNER_H_
