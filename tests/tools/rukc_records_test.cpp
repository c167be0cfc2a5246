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
