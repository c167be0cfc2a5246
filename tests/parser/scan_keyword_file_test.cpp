// The keyword file that the real tool writes in directory mode from what
// the declaration scan finds.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

std::string KeywordFileOf(const std::string& header_name, const std::string& header) {
  TempDir work;
  testing_support::WriteFile(work.Join("src/" + header_name), header);
  testing_support::RunResult result = testing_support::Run(
      testing_support::RukcBinary(), {work.Join("src"), work.Join("OUT.DAT")}, work.path());
  EXPECT_EQ(result.exit_status, 0);
  return ReadFile(work.Join("OUT.DAT"));
}

}  // namespace

TEST(ScanKeywordFile, WorkedExampleHeader) {
  std::string header = ReadFile(testing_support::DataPath("scan/worked_example.h"));
  ASSERT_FALSE(header.empty());
  EXPECT_EQ(KeywordFileOf("example.h", header),
            "MAX_ITEMS\r\nCFoo\r\nm_count\r\nSet\r\nDraw\r\nPOINT\r\nBYTE_ARRAY\r\n"
            "RED\r\nGREEN\r\nBLUE\r\nFunc\r\ng_a\r\ng_b\r\nh1\r\n");
}

TEST(ScanKeywordFile, QualifiedNamesAreCutAfterTheirLastColon) {
  EXPECT_EQ(KeywordFileOf("statics.h", "int CFoo::s_count;\nvoid CFoo::CBar::Reset();\n"),
            "s_count\r\nReset\r\n");
}
