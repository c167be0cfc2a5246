// The words that ask for the help or the version instead of a run. They
// count only as the whole command line: anywhere else they are plain words,
// so a run whose target directory is named "-h" still runs.
#ifndef RUKC_APP_HELP_REQUEST_H_
#define RUKC_APP_HELP_REQUEST_H_

#include <string>
#include <vector>

enum class HelpRequest {
  kNone,     // a run
  kUsage,    // no argument: the banner
  kHelp,     // "--help", "-h", "-?" or "/?" alone
  kVersion,  // "--version" alone
};

// `arguments` are the program name and its arguments.
HelpRequest HelpRequestOf(const std::vector<std::string>& arguments);

#endif  // RUKC_APP_HELP_REQUEST_H_
