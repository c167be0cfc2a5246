// Tables of headers and the exact records the declaration scan gives for
// them, in the form `rukc-records scan` prints: the scan's messages, then
// one line per record.
#ifndef RUKC_TESTS_PARSER_SCAN_CASES_H_
#define RUKC_TESTS_PARSER_SCAN_CASES_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "parser/declaration_scanner.h"
#include "test_support.h"
#include "text/diagnostics.h"

namespace scan_cases {

inline std::string ScanText(const std::string& text) {
  RecordList records;
  DiagnosticsText diagnostics;
  ScanDeclarations(testing_support::SourceOf(text), false, &records, &diagnostics);
  std::string out = diagnostics.text();
  for (std::string_view record : records) out.append(record).append("\n");
  return out;
}

struct HeaderCase {
  const char* what;
  const char* header;
  const char* records;
};

template <std::size_t N>
void ExpectRecords(const HeaderCase (&cases)[N]) {
  for (const HeaderCase& c : cases) EXPECT_EQ(ScanText(c.header), c.records) << c.what;
}

}  // namespace scan_cases

#endif  // RUKC_TESTS_PARSER_SCAN_CASES_H_
