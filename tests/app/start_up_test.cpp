// The real binary, run in a temporary directory: what it prints and which
// files it leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/usage_banner.h"
#include "filled_message.h"
#include "test_support.h"
#include "platform/host_files.h"
#include "rukc_version.h"
#include "text/messages.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#endif

using namespace testing_support;

namespace {

#if defined(_WIN32)
const unsigned long kFileNotFound = ERROR_FILE_NOT_FOUND;
const unsigned long kPathNotFound = ERROR_PATH_NOT_FOUND;
#else
const unsigned long kFileNotFound = ENOENT;
const unsigned long kPathNotFound = ENOENT;
#endif

// What listing a folder that is not there gives: Windows takes "?" for a
// wildcard, which no folder name may hold.
unsigned long NoFolderCalled([[maybe_unused]] const std::string& name) {
#if defined(_WIN32)
  return name.find('?') != std::string::npos ? ERROR_INVALID_NAME : ERROR_PATH_NOT_FOUND;
#else
  return ENOENT;
#endif
}

std::string Cp932ToUtf8(const std::string& bytes) {
#if defined(_WIN32)
  int wide_length = MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
  MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), &wide[0], wide_length);
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, &utf8[0], length, nullptr, nullptr);
  return utf8;
#else
  iconv_t conversion = iconv_open("UTF-8", "CP932");
  EXPECT_NE(conversion, reinterpret_cast<iconv_t>(-1));
  std::string in = bytes, out(bytes.size() * 3 + 16, '\0');
  char* in_ptr = &in[0];
  char* out_ptr = &out[0];
  std::size_t in_left = in.size(), out_left = out.size();
  EXPECT_NE(iconv(conversion, &in_ptr, &in_left, &out_ptr, &out_left), static_cast<std::size_t>(-1));
  iconv_close(conversion);
  out.resize(out.size() - out_left);
  return out;
#endif
}

std::string Echo(const std::vector<std::string>& args) {
  std::string text = testing_support::StartUpLines() + "0:" + RukcBinary() + "\n";
  for (std::size_t i = 0; i < args.size(); ++i) text += std::to_string(i + 1) + ":" + args[i] + "\n";
  return PlatformStdout(text);
}

}  // namespace

TEST(StartUp, NoArgumentsShowsTheBanner) {
  TempDir work;
  RunResult run = testing_support::Run(RukcBinary(), {}, work.path());
  EXPECT_EQ(run.exit_status, 0);
  std::string expected = testing_support::StartUpLines();
  expected += testing_support::UsageBanner();
  EXPECT_EQ(run.out, PlatformStdout(expected));
  EXPECT_EQ(run.err, "");
}

// The help alone, and nothing else: no run starts.
TEST(StartUp, HelpWordAloneShowsTheHelp) {
  TempDir bare;
  RunResult banner = testing_support::Run(RukcBinary(), {}, bare.path());
  for (const char* word : {"--help", "-h", "-?", "/?"}) {
    TempDir work;
    RunResult run = testing_support::Run(RukcBinary(), {word}, work.path());
    EXPECT_EQ(run.exit_status, 0) << word;
    EXPECT_EQ(run.out, PlatformStdout(testing_support::HelpText())) << word;
    EXPECT_EQ(run.err, "") << word;
    EXPECT_TRUE(EntryNames(work.path()).empty()) << word;
  }

  TempDir work;
  RunResult version = testing_support::Run(RukcBinary(), {"--version"}, work.path());
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.out, PlatformStdout("RukC " RUKC_VERSION "\n"));
  EXPECT_EQ(version.err, "");
  EXPECT_TRUE(EntryNames(work.path()).empty());
  // It is the line every run starts with.
  EXPECT_EQ(banner.out.compare(0, version.out.size(), version.out), 0);
}

// Beside other words, or spelt otherwise, the help words are plain words.
TEST(StartUp, HelpWordsAmongOtherWordsAreAsAnyWord) {
  const std::vector<std::string> words = {"--help", "-h", "-?", "/?", "--version"};
  const std::string from_src = "FROM_SRC\r\n";
  const std::string no_keyword_file = std::string(kNoKeywordFilePath) + "\n";
  struct Case {
    std::vector<std::string> args;
    const char* keyword_file;  // expected to exist after the run, or null
    std::string keywords;      // what it holds
    std::string err;
  };
  // A word that begins with "-" is said to be taken as a path.
  auto as_path = [](const char* pattern, const std::string& word) {
    return word[0] == '-' ? FillMessage(pattern, word) + "\n" : std::string();
  };
  std::vector<Case> cases = {
      {{"src", "--help"}, "--help", from_src,
       as_path(kDashWordIsKeywordFile, "--help") + SummaryLine(1, 0, 1, "--help")},
      {{"src", "-h", "--version"}, "-h", from_src,
       as_path(kDashWordIsKeywordFile, "-h") + as_path(kDashWordIsBaseFile, "--version") +
           FillMessage(kBaseFileNotRead, "--version", platform::ErrorText(kFileNotFound)) + "\n" +
           SummaryLine(1, 0, 1, "-h")},
  };
  for (const char* near_miss : {"-H", "--HELP", "-help", "/h", "--Version", "--version="}) {
    cases.push_back({{near_miss}, nullptr, "", as_path(kDashWordIsTarget, near_miss) + no_keyword_file});
  }
  for (const std::string& word : words) {
    // The target directory, which is not there: the run fails, said.
    cases.push_back({{word, "out.dat"}, nullptr, "",
                     as_path(kDashWordIsTarget, word) +
                         FillMessage(kTargetDirectoryNotRead, word,
                                     platform::ErrorText(NoFolderCalled(word))) + "\n"});
    // After an option word: not taken, said.
    cases.push_back({{"src", "out.dat", "-d", word}, "out.dat", from_src,
                     FillMessage(kWordAfterOptionNotUsed, word) + "\n" +
                         SummaryLine(1, 0, 1, "out.dat")});
  }
  for (const Case& c : cases) {
    TempDir work;
    WriteFile(work.Join("src/a.h"), "#define FROM_SRC 1\n");
    RunResult run = testing_support::Run(RukcBinary(), c.args, work.path());
    std::string what = c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_EQ(run.exit_status, 0) << what;
    EXPECT_EQ(run.out, Echo(c.args)) << what;
    EXPECT_EQ(run.err, PlatformStdout(c.err)) << what;
    std::set<std::string> entries = {"src"};
    if (c.keyword_file != nullptr) {
      entries.insert(c.keyword_file);
      EXPECT_EQ(ReadFile(work.Join(c.keyword_file)), c.keywords) << what;
    }
    EXPECT_EQ(EntryNames(work.path()), entries) << what;
  }
}

// The help names every form of the command line (the fixture holds its
// text); each line fits a console of 80 columns.
TEST(StartUp, HelpBytesAreCodePage932) {
  std::string cp932 = testing_support::HelpText();
  std::string expected = ReadFile(DataPath("app/help.utf8.txt"));
  for (std::size_t at; (at = expected.find("@VERSION@")) != std::string::npos;) {
    expected.replace(at, 9, RUKC_VERSION);
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Cp932ToUtf8(cp932), expected);
  for (std::size_t start = 0, end; (end = cp932.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 78u) << cp932.substr(start, end - start);
  }
  for (const char* form : {" -p", " -v", ".vcxproj", ".sln", ".dsw", "--version", "man rukc"}) {
    EXPECT_NE(expected.find(form), std::string::npos) << form;
  }
}

TEST(StartUp, BannerBytesAreCodePage932) {
  std::string cp932 = testing_support::UsageBanner();
  int lines = 0;
  for (std::size_t start = 0, end; (end = cp932.find('\n', start)) != std::string::npos;
       start = end + 1, ++lines) {
    std::string line = cp932.substr(start, end - start);
    EXPECT_EQ(line.size(), 73u) << "line " << lines + 1;
    EXPECT_EQ(line.substr(0, 2), " *");
    EXPECT_EQ(line.back(), '*');
  }
  EXPECT_EQ(lines, 31);
  EXPECT_EQ(Cp932ToUtf8(cp932), ReadFile(DataPath("app/usage_banner.utf8.txt")));
  EXPECT_EQ(Cp932ToUtf8(kProjectAnalysisError),
            "Visual Studio \xe3\x83\x97\xe3\x83\xad\xe3\x82\xb8\xe3\x82\xa7\xe3\x82\xaf\xe3\x83\x88"
            "\xe8\xa7\xa3\xe6\x9e\x90\xe3\x82\xa8\xe3\x83\xa9\xe3\x83\xbc");
}

TEST(StartUp, EchoesArgumentsAndPicksTheRun) {
  const std::string message_box = std::string(kProjectAnalysisError) + "\n";
  auto no_base = [](const char* base) {
    return FillMessage(kBaseFileNotRead, base, platform::ErrorText(kFileNotFound)) + "\n";
  };
  const std::string no_keyword_file = std::string(kNoKeywordFilePath) + "\n";
  // The project file of "-v" is looked for in the working directory, which
  // its message names in full: only its start is compared.
  const std::string not_found_here(kProjectFileNotFound, std::strlen(kProjectFileNotFound) - 2);
  const std::string no_target =
      FillMessage(kTargetDirectoryNotRead, "a", platform::ErrorText(kPathNotFound)) + "\n";
  struct Case {
    std::vector<std::string> args;
    const char* keyword_file;  // expected to exist after the run, or null
    std::string err;           // standard error, with LF line ends
    bool after_not_found_here = false;  // `err` follows the message on the working directory
    const char* target = nullptr;       // a folder made with a header that declares nothing
    std::string notes = "";             // the lines on the words, before all else
  } cases[] = {
      {{"src", "out.dat", "base.dat", "-d"}, "out.dat",
       no_base("base.dat") + SummaryLine(1, 0, 0, "out.dat"), false, "src"},
      // The output path stays empty.
      {{"src", "-d", "out.dat"}, nullptr, no_keyword_file, false, nullptr,
       FillMessage(kWordAfterOptionNotUsed, "out.dat") + "\n"},
      {{"a", "b", "c", "d"}, "b", no_base("c") + SummaryLine(1, 0, 0, "b"), false, "a",
       FillMessage(kWordPastThreeNotUsed, "d") + "\n"},
      // No folder a: the run fails.
      {{"a", "b", "c", "d"}, nullptr, no_target, false, nullptr,
       FillMessage(kWordPastThreeNotUsed, "d") + "\n"},
      {{"out.dat", "-v"}, nullptr, message_box, true},  // no project file here
      {{"-v", "out.dat"}, nullptr, message_box, true, nullptr,
       FillMessage(kWordAfterOptionNotUsed, "out.dat") + "\n"},
      // No folder src to look in.
      {{"src", "out.dat", "-p"}, nullptr,
       FillMessage(kProjectFolderNotSearched, "src", platform::ErrorText(kPathNotFound)) + "\n"},
      // -V is a plain word.
      {{"-V", "out.dat"}, "out.dat", SummaryLine(1, 0, 0, "out.dat"), false, "-V",
       FillMessage(kDashWordIsTarget, "-V") + "\n"},
  };
  for (const Case& c : cases) {
    TempDir work;
    if (c.target != nullptr) WriteFile(work.Join(std::string(c.target) + "/none.h"), "// none\n");
    RunResult run = testing_support::Run(RukcBinary(), c.args, work.path());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, Echo(c.args)) << c.args[0];
    if (c.after_not_found_here) {
      std::string end = PlatformStdout("\n" + c.err);
      std::string start = PlatformStdout(c.notes) + not_found_here;
      EXPECT_EQ(run.err.compare(0, start.size(), start), 0) << run.err;
      ASSERT_GE(run.err.size(), end.size());
      EXPECT_EQ(run.err.substr(run.err.size() - end.size()), end) << c.args[0];
    } else {
      EXPECT_EQ(run.err, PlatformStdout(c.notes + c.err)) << c.args[0];
    }
    for (const char* name : {"out.dat", "b", "base.dat"}) {
      bool expected = c.keyword_file != nullptr && std::string(name) == c.keyword_file;
      EXPECT_EQ(FileExists(work.Join(name)), expected) << name << " after " << c.args[0];
    }
    if (c.keyword_file != nullptr) {
      EXPECT_EQ(ReadFile(work.Join(c.keyword_file)), "");
    }
  }
}

TEST(StartUp, OldKeywordFileStaysWhenTheRunFails) {
  for (std::vector<std::string> args : {std::vector<std::string>{"out.dat", "-v"},
                                        std::vector<std::string>{"src", "out.dat", "-p"},
                                        std::vector<std::string>{"src", "out.dat"}}) {
    TempDir work;
    WriteFile(work.Join("out.dat"), "OLD\r\n");
    RunResult run = testing_support::Run(RukcBinary(), args, work.path());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(ReadFile(work.Join("out.dat")), "OLD\r\n") << args[1];
  }
}

TEST(StartUp, OutputPathThatIsADirectoryIsLeftAlone) {
  TempDir work;
  WriteFile(work.Join("src/a.h"), "#define A 1\n");
  WriteFile(work.Join("out.dat/keep"), "x");
  RunResult run = testing_support::Run(RukcBinary(), {"src", "out.dat"}, work.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(ReadFile(work.Join("out.dat/keep")), "x");
}
