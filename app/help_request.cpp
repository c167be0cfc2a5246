#include "app/help_request.h"

#include <cstring>
#include <initializer_list>

HelpRequest HelpRequestOf(int argc, const char* const* argv) {
  if (argc <= 1) return HelpRequest::kUsage;
  if (argc > 2) return HelpRequest::kNone;
  const char* word = argv[1];
  // "/?" is where Windows users look, "-h" and "--help" where POSIX users do.
  for (const char* usage : {"--help", "-h", "-?", "/?"}) {
    if (std::strcmp(word, usage) == 0) return HelpRequest::kUsage;
  }
  if (std::strcmp(word, "--version") == 0) return HelpRequest::kVersion;
  return HelpRequest::kNone;
}
