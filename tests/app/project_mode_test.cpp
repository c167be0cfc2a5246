// Project mode ("-p"), current-directory project mode ("-v") and the base
// keyword file, through the real binary on copies of the project fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "filled_message.h"
#include "test_support.h"
#include "platform/host_files.h"
#include "text/messages.h"

#if defined(_WIN32)
#include <windows.h>
#endif

using namespace testing_support;

namespace {

std::string Echo(const std::vector<std::string>& args) {
  std::string text = testing_support::StartUpLines() + "0:" + RukcBinary() + "\n";
  for (std::size_t i = 0; i < args.size(); ++i) text += std::to_string(i + 1) + ":" + args[i] + "\n";
  return PlatformStdout(text);
}

// A copy of tests/data/projects/<name> at work/<name>.
void CopyFixture(const TempDir& work, const std::string& name) {
  std::filesystem::copy(DataPath("projects/" + name), work.Join(name),
                        std::filesystem::copy_options::recursive);
}

// The base keyword file of the runs, and what it adds to a keyword file.
const char kBase[] = "// hand-written\r\nUSER_KEYWORD\r\nOTHER // note\r\nLAST\r\n";
const char kBaseAppended[] = "USER_KEYWORD\r\nOTHER LAST\r\n";

// What the headers of each fixture give, in source list order. Only the
// listed headers count (the quoted dsp entry, With Blank.h, without its
// quotes), not the vcxproj's None item (notes.h), not the sources. A .hh
// header is one.
const char kDspKeywords[] =
    "ALPHA_VALUE\r\nALPHA_LIMIT\r\nSHARED_VALUE\r\nWITH_BLANK\r\nBETA_HH\r\n";
const char kVcprojKeywords[] = "TOOL_VALUE\r\nCOMMON_VALUE\r\nBARE_VALUE\r\n";
const char kVcxprojKeywords[] = "WIDGET_VALUE\r\nPARTS_VALUE\r\nCOMMON_WIDGET\r\n";

struct ModeCase {
  const char* what;
  const char* fixture;
  std::string working_dir;  // relative to the temporary directory
  std::vector<std::string> args;
  std::string keyword_file;  // relative to the temporary directory
  std::string expected;
  std::string missing;  // the listed header that is not there, as said
  std::string project;  // the project file said to be read (-p), as said
  int headers = 0;      // the headers read
  int names = 0;        // the names they give
  std::string notes = "";  // the lines on the words, before all else
};

// The line that says a listed source cannot be read, up to its reason,
// which differs between systems (a missing file, folder or drive).
std::string NotReadStart(const std::string& path) {
  return PlatformStdout(FillMessage(kSourceFileNotRead, path, ""));
}

}  // namespace

TEST(ProjectModes, KeywordFileAndStdout) {
  const ModeCase cases[] = {
      {"-p, dsp, directory typed with /", "vc6", "", {"vc6/App", "out.dat", "base.dat", "-p"},
       "out.dat", std::string(kDspKeywords) + kBaseAppended, "C:\\Lib\\Extern.h",
       "vc6/App\\App.dsp", 4, 5},
      {"-p, vcproj, run from elsewhere", "vs2008", "", {"vs2008/Tool", "out.dat", "-p"},
       "out.dat", kVcprojKeywords, "D:\\lib\\c.h", "vs2008/Tool\\Tool.vcproj", 3, 3},
      {"-p, vcxproj, directory typed with a trailing /", "vs2019", "",
       {"vs2019/Widget/", "out.dat", "base.dat", "-p"}, "out.dat",
       std::string(kVcxprojKeywords) + kBaseAppended,
       "vs2019/Widget/\\$(SolutionDir)shared\\Config.h", "vs2019/Widget/\\Widget.vcxproj", 3, 3},
      {"-v, dsp", "vc6", "vc6/App", {"out.dat", "../../base.dat", "-v"}, "vc6/App/out.dat",
       std::string(kDspKeywords) + kBaseAppended, "C:\\Lib\\Extern.h", "", 4, 5},
      {"-v, vcproj, the last of three words is the base", "vs2008", "vs2008/Tool",
       {"out.dat", "x", "../../base.dat", "-v"}, "vs2008/Tool/out.dat",
       std::string(kVcprojKeywords) + kBaseAppended, "D:\\lib\\c.h", "", 3, 3,
       FillMessage(kWordBetweenFilesNotUsed, "x") + "\n"},
      {"-v, vcxproj, no base", "vs2019", "vs2019/Widget", {"../out.dat", "-v"},
       "vs2019/out.dat", kVcxprojKeywords, "$(SolutionDir)shared\\Config.h", "", 3, 3},
  };
  for (const ModeCase& c : cases) {
    TempDir work;
    CopyFixture(work, c.fixture);
    WriteFile(work.Join("base.dat"), kBase);
    RunResult run = testing_support::Run(RukcBinary(), c.args, work.Join(c.working_dir));
    EXPECT_EQ(run.exit_status, 0) << c.what;
    EXPECT_EQ(run.out, Echo(c.args)) << c.what;
    // The lines on the words, the project file read (-p), one line for the
    // header listed that is not there, and the summary: each name once.
    std::string notes = PlatformStdout(c.notes);
    EXPECT_EQ(run.err.substr(0, notes.size()), notes) << c.what;
    std::string err = run.err.substr(std::min(notes.size(), run.err.size()));
    if (!c.project.empty()) {
      std::string read = PlatformStdout(ProjectReadLine(c.project));
      EXPECT_EQ(err.substr(0, read.size()), read) << c.what;
      err.erase(0, std::min(read.size(), err.size()));
    }
    std::string start = NotReadStart(c.missing);
    EXPECT_EQ(err.substr(0, start.size()), start) << c.what;
    // The keyword file as the run names it: the second word, or the first for -v.
    const std::string& keyword_file = c.project.empty() ? c.args[0] : c.args[1];
    std::string summary = PlatformStdout(SummaryLine(c.headers, 0, c.names, keyword_file));
    EXPECT_EQ(err.substr(err.find('\n') + 1), summary) << c.what;
    EXPECT_EQ(ReadFile(work.Join(c.keyword_file)), c.expected) << c.what;
  }
}

// Said on standard error: no project file in the folder (the current one,
// for "-v", by its full path), then for "-v" the message box. The old
// keyword file stays.
TEST(ProjectModes, NoProjectFileKeepsTheOldKeywordFile) {
  const std::string not_found(kProjectFileNotFound, std::strlen(kProjectFileNotFound) - 2);
  const struct {
    std::vector<std::string> args;
    std::string err_start;
    std::string err_end;
  } cases[] = {
      {{"proj", "out.dat", "base.dat", "-p"}, PlatformStdout(not_found + "proj\n"), ""},
      {{"out.dat", "base.dat", "-v"}, not_found,
       PlatformStdout("\n" + std::string(kProjectAnalysisError) + "\n")},
  };
  for (const auto& c : cases) {
    TempDir work;
    WriteFile(work.Join("proj/a.h"), "#define A 1\r\n");
    WriteFile(work.Join("a.h"), "#define A 1\r\n");
    WriteFile(work.Join("base.dat"), kBase);
    WriteFile(work.Join("out.dat"), "OLD\r\n");
    RunResult run = testing_support::Run(RukcBinary(), c.args, work.path());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, Echo(c.args));
    EXPECT_EQ(run.err.substr(0, c.err_start.size()), c.err_start) << run.err;
    ASSERT_GE(run.err.size(), c.err_end.size());
    EXPECT_EQ(run.err.substr(run.err.size() - c.err_end.size()), c.err_end) << run.err;
    if (c.err_end.empty()) {
      EXPECT_EQ(run.err, c.err_start);
    }
    EXPECT_EQ(EntryNames(work.path()),
              (std::set<std::string>{"proj", "a.h", "base.dat", "out.dat"}));
    EXPECT_EQ(ReadFile(work.Join("out.dat")), "OLD\r\n");
  }
}

// The code is the system's own: errno on POSIX, GetLastError on Windows.
TEST(ProjectModes, CurrentProjectOpenError) {
  const struct {
    std::string keyword_file;
    unsigned long code;
  } cases[] = {
#if defined(_WIN32)
      {"out.dat", ERROR_ACCESS_DENIED},  // a directory of that name
      {"missing\\out.dat", ERROR_PATH_NOT_FOUND},
#else
      {"out.dat", EISDIR},
      {"missing\\out.dat", ENOENT},
#endif
  };
  for (const auto& c : cases) {
    TempDir work;
    CopyFixture(work, "vc6");
    std::filesystem::create_directory(work.Join("vc6/App/out.dat"));
    std::vector<std::string> args = {c.keyword_file, "-v"};
    RunResult run = testing_support::Run(RukcBinary(), args, work.Join("vc6/App"));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, Echo(args) + PlatformStdout(c.keyword_file + " Open error:" +
                                                   std::to_string(c.code) + "\n"));
    // The reason on standard error, then the message box.
    std::string reason = platform::ErrorText(c.code);
    EXPECT_EQ(run.err, PlatformStdout(FillMessage(kKeywordFileNotCreated, c.keyword_file, reason) +
                                      "\n" + kProjectAnalysisError + "\n"));
  }
}

TEST(ProjectModes, BaseFileFromAReadOnlyWorkingDirectory) {
  TempDir work;
  CopyFixture(work, "vc6");
  WriteFile(work.Join("base.dat"), kBase);
  WriteFile(work.Join("ro/Temp1.txt"), "the user's own file\r\n");
  std::filesystem::permissions(work.Join("ro"), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
  std::vector<std::string> args = {work.Join("vc6/App"), work.Join("out.dat"),
                                   work.Join("base.dat"), "-p"};
  RunResult run = testing_support::Run(RukcBinary(), args, work.Join("ro"));
  EXPECT_EQ(run.out, Echo(args));
  EXPECT_EQ(ReadFile(work.Join("out.dat")), std::string(kDspKeywords) + kBaseAppended);
  EXPECT_EQ(EntryNames(work.Join("ro")), std::set<std::string>{"Temp1.txt"});
  EXPECT_EQ(ReadFile(work.Join("ro/Temp1.txt")), "the user's own file\r\n");
  EXPECT_EQ(EntryNames(work.path()), (std::set<std::string>{"vc6", "base.dat", "ro", "out.dat"}));
}

TEST(ProjectModes, MissingBaseFileKeepsTheKeywordFile) {
  TempDir work;
  CopyFixture(work, "vc6");
  std::vector<std::string> args = {"vc6/App", "out.dat", "missing.dat", "-p"};
  RunResult run = testing_support::Run(RukcBinary(), args, work.path());
  EXPECT_EQ(run.out, Echo(args));
  EXPECT_EQ(ReadFile(work.Join("out.dat")), kDspKeywords);
  EXPECT_EQ(EntryNames(work.path()), (std::set<std::string>{"vc6", "out.dat"}));
}
