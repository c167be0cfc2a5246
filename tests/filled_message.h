// The bytes of a message as the run says them, for the tests to expect.
#ifndef RUKC_TESTS_FILLED_MESSAGE_H_
#define RUKC_TESTS_FILLED_MESSAGE_H_

#include <string>
#include <string_view>
#include <utility>

#include "text/message_text.h"
#include "text/messages.h"

// `pattern` with "%1" replaced by `first` and "%2" by `second`, as one text.
inline std::string FillMessage(std::string_view pattern, std::string_view first,
                               std::string_view second = {}) {
  std::string text;
  FillMessagePieces(pattern, first, second,
                    [&text](std::string_view piece, bool) { text.append(piece); });
  return text;
}

// The line that ends a run that wrote `keyword_file`, with a line end:
// `read` headers scanned, `skipped` refused by the conditional check,
// `names` written.
inline std::string SummaryLine(int read, int skipped, int names, std::string_view keyword_file) {
  std::string pattern = kRunSummary;
  for (auto [mark, count] : {std::pair<std::string_view, int>{"%H", read}, {"%S", skipped},
                             {"%N", names}}) {
    pattern.replace(pattern.find(mark), mark.size(), std::to_string(count));
  }
  return FillMessage(pattern, keyword_file) + "\n";
}

// The line that says which project file a run read.
inline std::string ProjectReadLine(std::string_view project) {
  return FillMessage(kProjectFileRead, project) + "\n";
}

// The line that says a header was skipped by the conditional check.
inline std::string SkippedLine(std::string_view header) {
  return FillMessage(kHeaderSkipped, header) + "\n";
}

#endif  // RUKC_TESTS_FILLED_MESSAGE_H_
