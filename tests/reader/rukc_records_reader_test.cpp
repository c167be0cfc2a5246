// The reader's view through the developer tool, against recorded output.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

using testing_support::DataPath;
using testing_support::PlatformStdout;
using testing_support::ReadFile;
using testing_support::RecordsBinary;
using testing_support::TempDir;

// sample.h: a byte order mark, CR LF line ends, Shift_JIS comments with
// 0x5C second bytes, comments after code, and no line feed at the end.
TEST(RukcRecordsReader, LinesOfSampleHeader) {
  TempDir work;
  testing_support::RunResult result = testing_support::Run(
      RecordsBinary(), {"lines", DataPath("reader/sample.h")}, work.path());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, PlatformStdout(ReadFile(DataPath("reader/sample.h.lines"))));
  EXPECT_EQ(result.err, "");
}

TEST(RukcRecordsReader, Check) {
  struct Case {
    const char* file;
    const char* out;
  } cases[] = {
      {"reader/sample.h", "true\n"},
      {"reader/unbalanced.h", "false\n"},
      // A namespace under __cplusplus, braces in directives, alternative
      // heads and blanks after the "#".
      {"reader/conditional_heads.h", "true\n"},
      {"scan/ini_parser.h", "true\n"},  // its linkage guard leaves the balance alone
      {"reader/missing.h", "false\n"},
  };
  TempDir work;
  for (const Case& c : cases) {
    testing_support::RunResult result =
        testing_support::Run(RecordsBinary(), {"check", DataPath(c.file)}, work.path());
    EXPECT_EQ(result.exit_status, 0) << c.file;
    EXPECT_EQ(result.out, PlatformStdout(c.out)) << c.file;
  }
}

TEST(RukcRecordsReader, LinesOfMissingFilePrintNothing) {
  TempDir work;
  testing_support::RunResult result =
      testing_support::Run(RecordsBinary(), {"lines", work.Join("missing.h")}, work.path());
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "");
}

}  // namespace
