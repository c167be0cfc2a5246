// The bundled example project in every mode: the keyword files the README
// shows must not change unnoticed.
#include <gtest/gtest.h>

#include "filled_message.h"
#include "test_support.h"

using testing_support::DataPath;
using testing_support::PlatformStdout;
using testing_support::ReadFile;
using testing_support::TempDir;

namespace {

std::string ExampleDir() { return DataPath("../../examples/SampleApp"); }

}  // namespace

TEST(ExampleProject, EveryModeGivesItsKeywordFile) {
  struct Case {
    std::vector<std::string> args;  // OUT stands for the keyword file
    bool in_example_dir;
    const char* expected;
    std::string project_read;  // the project file the run says it read
  } cases[] = {
      {{ExampleDir(), "OUT"}, false, "app/SampleApp.directory.dat", ""},
      {{ExampleDir(), "OUT", "-p"}, false, "app/SampleApp.project.dat",
       ProjectReadLine(ExampleDir() + "\\SampleApp.vcxproj")},
      {{"OUT", "-v"}, true, "app/SampleApp.project.dat", ""},
  };
  for (const Case& c : cases) {
    TempDir work;
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
      if (arg == "OUT") arg = work.Join("USERTYPE.DAT");
    }
    testing_support::RunResult run = testing_support::Run(
        testing_support::RukcBinary(), args, c.in_example_dir ? ExampleDir() : work.path());
    EXPECT_EQ(run.exit_status, 0);
    // Five headers, 44 names.
    EXPECT_EQ(run.err,
              PlatformStdout(c.project_read + SummaryLine(5, 0, 44, work.Join("USERTYPE.DAT"))));
    EXPECT_EQ(ReadFile(work.Join("USERTYPE.DAT")), ReadFile(DataPath(c.expected))) << c.expected;
  }
}
