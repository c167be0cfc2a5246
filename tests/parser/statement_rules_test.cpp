// What the statement level passes over in a declaration: the symbols of an
// operator's name, wrapper macros, the argument macros of old prototypes
// and the parentheses around a function's name; and the name a typedef of
// a function type gives in its parentheses. Each a table of headers and the
// exact records `rukc-records scan` prints for them.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "parser/declaration_scanner.h"
#include "test_support.h"
#include "text/diagnostics.h"

namespace {

// The scan's messages, then one line per record.
std::string ScanText(const std::string& text) {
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

}  // namespace

TEST(StatementRules, OPERATOR_NAMES) {
  const HeaderCase cases[] = {
      {"operators with < keep the class",
       "class CStr {\n"
       "public:\n"
       "\tbool operator<(const CStr& s) const;\n"
       "\tCStr& operator<<(int n);\n"
       "\tCStr& operator<<=(int n);\n"
       "\tint m_len;\n"
       "};\n"
       "int after;\n",
       "CStr\t1\tc\nm_len\t6\tV\nafter\t8\tV\n"},
      {"template arguments after an operator still skipped",
       "class V {\n"
       "\tbool operator==(const V& v) const;\n"
       "\tstd::vector<int> m_v;\n"
       "};\n",
       "V\t1\tc\nm_v\t3\tV\n"},
      {"operator< at file level",
       "bool operator<(const A& a, const A& b);\n"
       "int x;\n",
       "x\t2\tV\n"},
      // Had the name no end, the comma of these arguments would declare "int".
      {"the operator's name ends at its parameters",
       "bool operator<(const A& a, const A& b);\n"
       "std::map<int, int> g_map;\n",
       "g_map\t2\tV\n"},
  };
  ExpectRecords(cases);
}
