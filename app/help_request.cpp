#include "app/help_request.h"

#include <initializer_list>

HelpRequest HelpRequestOf(const std::vector<std::string>& arguments) {
  if (arguments.size() <= 1) return HelpRequest::kUsage;
  if (arguments.size() > 2) return HelpRequest::kNone;
  const std::string& word = arguments[1];
  // "/?" is where Windows users look, "-h" and "--help" where POSIX users do.
  for (const char* usage : {"--help", "-h", "-?", "/?"}) {
    if (word == usage) return HelpRequest::kHelp;
  }
  if (word == "--version") return HelpRequest::kVersion;
  return HelpRequest::kNone;
}
