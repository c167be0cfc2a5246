// rukc-records' command line, through the real binary.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

using namespace testing_support;

// Only modes 0, 1 and 2 select function heads: another number is refused
// with a message, never answered with an empty list.
TEST(RukcRecordsCommandLine, FunctionsModeOtherThanZeroOneTwoIsRefused) {
  TempDir dir;
  const std::string file = DataPath("functions/MainFrm.cpp");
  const std::string kRefused = "rukc-records: functions: MODE is 0, 1 or 2, not ";
  auto run_mode = [&](const char* mode) {
    return testing_support::Run(RecordsBinary(), {"functions", mode, file}, dir.path(), 60);
  };
  for (const char* mode : {"0", "1", "2"}) {
    RunResult run = run_mode(mode);
    EXPECT_EQ(run.exit_status, 0) << mode;
    EXPECT_NE(run.out, "") << mode;
    EXPECT_EQ(run.err, "") << mode;
  }
  for (const char* mode : {"3", "-1", "7", "10", "99999999999999999999"}) {
    RunResult run = run_mode(mode);
    EXPECT_EQ(run.exit_status, 2) << mode;
    EXPECT_EQ(run.out, "") << mode;
    std::string said = PlatformStdout(kRefused + mode + "\n");
    EXPECT_EQ(run.err.substr(0, said.size()), said) << mode;
    EXPECT_NE(run.err.find("usage: rukc-records"), std::string::npos) << mode;
  }
  // Not a number: the usage alone, as before.
  for (const char* mode : {"x", "1x", ""}) {
    RunResult run = run_mode(mode);
    EXPECT_EQ(run.exit_status, 2) << mode;
    EXPECT_EQ(run.err.find("usage: rukc-records"), 0u) << mode;
  }
}

// A file whose records do not fit in the memory there is: said, and an exit
// status that tells it from a whole result; no record list cut short.
TEST(RukcRecordsCommandLine, RunningOutOfMemoryIsSaid) {
#if defined(_WIN32) || defined(RUKC_TESTS_SANITIZED)
  GTEST_SKIP() << "an address-space limit of the test's own (POSIX, no sanitizer)";
#else
  TempDir dir;
  std::string header;
  for (int i = 0; i < 400000; ++i) {
    header += "#define A_RATHER_LONG_MACRO_NAME_" + std::to_string(i) + " 1\n";
  }
  WriteFile(dir.path() + "/big.h", header);
  RunOptions options;
  options.timeout_seconds = 120;
  options.memory_limit_kb = 60000;
  RunResult run = testing_support::Run(RecordsBinary(), {"scan", "big.h"}, dir.path(), options);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "rukc-records: out of memory\n");
#endif
}
