// What a run read and wrote, counted as it goes and said in one line at
// its end.
#ifndef RUKC_APP_RUN_SUMMARY_H_
#define RUKC_APP_RUN_SUMMARY_H_

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/console_text.h"

// Counted on any thread while the headers are read; read once the run
// has ended.
struct RunTally {
  std::atomic<std::uint64_t> headers_read{0};     // checked and scanned
  std::atomic<std::uint64_t> headers_skipped{0};  // refused by the conditional check
  std::uint64_t names_written = 0;                // keywords in the file, the base's not counted
};

// The line that ends a run that wrote `keyword_file`.
platform::ConsoleText RunSummaryLine(const RunTally& tally, const std::string& keyword_file);

#endif  // RUKC_APP_RUN_SUMMARY_H_
