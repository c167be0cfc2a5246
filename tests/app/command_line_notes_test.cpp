// The real binary: the words of a command line that are not used, and the
// used words that look like options, each said in one line on standard
// error, with standard output and the keyword file as without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filled_message.h"
#include "safety_table.h"
#include "test_support.h"
#include "platform/host_files.h"
#include "text/messages.h"

using namespace testing_support;
using safety_table::kNotFound;
using safety_table::kPathNotFound;

namespace {

std::string Note(const char* pattern, const std::string& word) {
  return FillMessage(pattern, word) + "\n";
}

}  // namespace

TEST(CommandLineNotes, EachWordNotUsedOrNotAnOptionIsSaid) {
  const std::string src = "SRC_MACRO\r\nSrcFunc\r\n";  // what src/a.h gives
  const std::string base = "BASE_WORD\r\n";             // what base.dat adds
  auto no_base = [](const char* path) {
    return FillMessage(kBaseFileNotRead, path, platform::ErrorText(kNotFound)) + "\n";
  };
  struct Case {
    std::vector<std::string> args;
    std::string err;           // standard error, LF line ends
    const char* keyword_file;  // written by the run, or null
    std::string keywords;
  } cases[] = {
      // Every word used, none like an option: nothing is said.
      {{"src", "out.dat", "base.dat"}, "", "out.dat", src + base},
      // Words after an option word.
      {{"src", "out.dat", "-d", "base.dat"}, Note(kWordAfterOptionNotUsed, "base.dat"), "out.dat",
       "SRC_MACRO\r\n"},
      {{"src", "-p", "out.dat"}, Note(kWordAfterOptionNotUsed, "out.dat") +
                                     std::string(kNoKeywordFilePath) + "\n", nullptr, ""},
      {{"src", "out.dat", "-f", "-x", "-m", "tail"},
       Note(kWordAfterOptionNotUsed, "-x") + Note(kWordAfterOptionNotUsed, "tail"), "out.dat",
       "SrcFunc\r\n"},
      // A fourth word, and a fifth; after an option word is the reason given
      // where both hold.
      {{"src", "out.dat", "base.dat", "extra"}, Note(kWordPastThreeNotUsed, "extra"), "out.dat",
       src + base},
      {{"src", "out.dat", "base.dat", "x", "y", "-d", "z"},
       Note(kWordPastThreeNotUsed, "x") + Note(kWordPastThreeNotUsed, "y") +
           Note(kWordAfterOptionNotUsed, "z"),
       "out.dat", "SRC_MACRO\r\n" + base},
      // Words that begin with "-" and are no option word: paths, in each place.
      {{"-q", "out.dat"},
       Note(kDashWordIsTarget, "-q") +
           FillMessage(kTargetDirectoryNotRead, "-q", platform::ErrorText(kPathNotFound)) + "\n",
       nullptr, ""},
      {{"src", "--output=x"}, Note(kDashWordIsKeywordFile, "--output=x"), "--output=x", src},
      {{"src", "out.dat", "--quiet"}, Note(kDashWordIsBaseFile, "--quiet") + no_base("--quiet"),
       "out.dat", src},
      {{"src", "-D", "out.dat"}, Note(kDashWordIsKeywordFile, "-D") + no_base("out.dat"), "-D", src},
      {{"src", "-", "-f"}, Note(kDashWordIsKeywordFile, "-"), "-", "SrcFunc\r\n"},
      // "-v": the first word is the keyword file, the last of two or three
      // the base file, and a middle one is not used.
      {{"out.dat", "-base", "-v"}, Note(kDashWordIsBaseFile, "-base") + no_base("-base"), "out.dat",
       "FROM_PROJECT\r\n"},
      {{"out.dat", "middle", "base.dat", "-v"}, Note(kWordBetweenFilesNotUsed, "middle"),
       "out.dat", "FROM_PROJECT\r\n" + base},
      {{"-out", "-mid", "base.dat", "-v", "more"},
       Note(kDashWordIsKeywordFile, "-out") + Note(kWordBetweenFilesNotUsed, "-mid") +
           Note(kWordAfterOptionNotUsed, "more"),
       "-out", "FROM_PROJECT\r\n" + base},
  };
  for (const Case& c : cases) {
    TempDir work;
    WriteFile(work.Join("src/a.h"), "#define SRC_MACRO 1\nint SrcFunc(void);\n");
    WriteFile(work.Join("base.dat"), "BASE_WORD\r\n");
    WriteFile(work.Join("app.dsp"), "# Begin Source File\r\nSOURCE=.\\app.h\r\n# End Source File\r\n");
    WriteFile(work.Join("app.h"), "#define FROM_PROJECT 1\n");
    RunResult run = testing_support::Run(RukcBinary(), c.args, work.path(), 60);
    std::string what = c.args[0] + " " + c.args[1] + " ...";
    EXPECT_EQ(run.exit_status, 0) << what;
    EXPECT_EQ(run.out, StartUpEcho(c.args)) << what;
    // A run that wrote the keyword file ends with the summary: one header,
    // its names (the base file's word is none of them).
    std::string err = c.err;
    if (c.keyword_file != nullptr) {
      int names = 0;
      for (std::size_t at = 0; (at = c.keywords.find("\r\n", at)) != std::string::npos; at += 2) {
        ++names;
      }
      if (c.keywords.find(base) != std::string::npos) --names;
      err += SummaryLine(1, 0, names, c.keyword_file);
    }
    EXPECT_EQ(run.err, PlatformStdout(err)) << what;
    if (c.keyword_file != nullptr) {
      EXPECT_EQ(ReadFile(work.Join(c.keyword_file)), c.keywords) << what;
    } else {
      EXPECT_FALSE(FileExists(work.Join("out.dat"))) << what;
    }
  }
}
