// The kind options choose what the keyword file holds: -d macros and
// types, -f functions, -m methods, and everything, variables included,
// without them or with all three. The real binary, in every mode, on the
// header of tests/data/kinds, with a base file that is appended whatever
// the kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filled_message.h"
#include "test_support.h"

using testing_support::PlatformStdout;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

const char kBase[] = "BASE_WORD\r\n";

// The names, one a line, as the keyword file holds them.
std::string Lines(const std::vector<std::string>& names) {
  std::string lines;
  for (const std::string& name : names) lines += name + "\r\n";
  return lines;
}

}  // namespace

TEST(KindOptions, ChooseWhatIsWrittenInEveryMode) {
  const std::vector<std::string> macros = {"MAXN", "tagP", "P", "PP", "EColor", "RED", "GREEN",
                                           "CFoo"};
  const std::vector<std::string> functions = {"GlobalFunc", "ExtFunc"};
  const std::vector<std::string> methods = {"Method", "Inline", "Out"};
  const std::vector<std::string> macros_and_functions = {
      "MAXN", "tagP", "P", "PP", "EColor", "RED", "GREEN", "GlobalFunc", "ExtFunc", "CFoo"};
  const std::vector<std::string> everything = {
      "MAXN",    "tagP", "P",      "PP",     "EColor", "RED",   "GREEN", "GlobalFunc",
      "ExtFunc", "g_count", "CFoo", "Method", "Inline", "m_val", "Out"};
  const struct {
    std::vector<std::string> options;
    std::vector<std::string> names;
  } kinds[] = {
      {{"-d"}, macros},
      {{"-f"}, functions},
      {{"-m"}, methods},
      {{"-d", "-f"}, macros_and_functions},
      {{}, everything},
      {{"-d", "-f", "-m"}, everything},
      {{"-m", "-f", "-d"}, everything},
  };
  enum Mode { kDirectory, kProject, kCurrentProject };
  for (Mode mode : {kDirectory, kProject, kCurrentProject}) {
    for (const auto& kind : kinds) {
      TempDir work;
      WriteFile(work.Join("src/shapes.h"), ReadFile(testing_support::DataPath("kinds/shapes.h")));
      WriteFile(work.Join("src/app.dsp"),
                "# Begin Source File\r\nSOURCE=.\\shapes.h\r\n# End Source File\r\n");
      WriteFile(work.Join("base.dat"), kBase);
      std::vector<std::string> args;
      std::string working_dir = work.path();
      if (mode == kCurrentProject) {
        args = {work.Join("out.dat"), work.Join("base.dat"), "-v"};
        working_dir = work.Join("src");
      } else {
        args = {work.Join("src"), work.Join("out.dat"), work.Join("base.dat")};
        if (mode == kProject) args.push_back("-p");
      }
      args.insert(args.end(), kind.options.begin(), kind.options.end());
      testing_support::RunResult run =
          testing_support::Run(testing_support::RukcBinary(), args, working_dir);
      std::string what = "mode " + std::to_string(mode) + ", " + std::to_string(kind.options.size()) +
                         " options: " + (kind.options.empty() ? "" : kind.options[0]);
      EXPECT_EQ(run.exit_status, 0) << what;
      // One header; the names of the kinds chosen.
      std::string err = SummaryLine(1, 0, static_cast<int>(kind.names.size()), work.Join("out.dat"));
      if (mode == kProject) err = ProjectReadLine(work.Join("src") + "\\app.dsp") + err;
      EXPECT_EQ(run.err, PlatformStdout(err)) << what;
      EXPECT_EQ(ReadFile(work.Join("out.dat")), Lines(kind.names) + kBase) << what;
    }
  }
}
