// The system's words for what went wrong, for the messages that quote them.
#ifndef RUKC_PLATFORM_ERROR_TEXT_H_
#define RUKC_PLATFORM_ERROR_TEXT_H_

#include <string>

namespace platform {

// The system's text for an error code (errno, GetLastError).
std::string ErrorText(unsigned long code);

// The system's text for running out of memory.
std::string OutOfMemoryText();

}  // namespace platform

#endif  // RUKC_PLATFORM_ERROR_TEXT_H_
