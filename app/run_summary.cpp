#include "app/run_summary.h"

#include <string_view>

#include "app/said_lines.h"
#include "text/messages.h"

namespace {

// `pattern` with the own mark `mark` ("%H") replaced by `count`.
std::string WithCount(std::string pattern, std::string_view mark, std::uint64_t count) {
  std::size_t at = pattern.find(mark);
  if (at != std::string::npos) pattern.replace(at, mark.size(), std::to_string(count));
  return pattern;
}

}  // namespace

platform::ConsoleText RunSummaryLine(const RunTally& tally, const std::string& keyword_file) {
  // The counts are the tool's own words; only the path is the system's.
  std::string pattern = WithCount(kRunSummary, "%H", tally.headers_read.load());
  pattern = WithCount(std::move(pattern), "%S", tally.headers_skipped.load());
  pattern = WithCount(std::move(pattern), "%N", tally.names_written);
  return ConsoleLine(pattern, keyword_file);
}
