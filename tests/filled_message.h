// The bytes of a message as the run says them, for the tests to expect.
#ifndef RUKC_TESTS_FILLED_MESSAGE_H_
#define RUKC_TESTS_FILLED_MESSAGE_H_

#include <string>
#include <string_view>

#include "text/message_text.h"

// `pattern` with "%1" replaced by `first` and "%2" by `second`, as one text.
inline std::string FillMessage(std::string_view pattern, std::string_view first,
                               std::string_view second = {}) {
  std::string text;
  FillMessagePieces(pattern, first, second,
                    [&text](std::string_view piece, bool) { text.append(piece); });
  return text;
}

#endif  // RUKC_TESTS_FILLED_MESSAGE_H_
