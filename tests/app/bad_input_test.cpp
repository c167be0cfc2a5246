// The real binary on bad input, one row per case: the run must end with
// status 0, write only the progress lines and the documented diagnostics,
// leave the expected keyword file, and change nothing else in its working
// directory. Big inputs are generated here, not kept as fixtures.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host_files.h"
#include "filled_message.h"
#include "test_support.h"
#include "text/messages.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#endif

namespace {

namespace fs = std::filesystem;

using Keywords = std::vector<std::string>;

// What one row sets up, relative to the run's working directory.
struct RowSetup {
  std::vector<std::string> arguments;
  // The keyword file the run writes; empty when no file may be written.
  std::string keyword_file;
  // Its expected keywords, one per line; nullopt when no file may exist.
  std::optional<Keywords> keywords;
  // Prefixes of the diagnostic lines allowed on stdout after the echo.
  std::vector<std::string> diagnostics;
  // The row relies on file permissions, which do not bind a superuser.
  std::string permission_probe;
  // Why the row cannot run on this host; empty when it can.
  std::string skip = "";
  // Standard error, with LF line ends.
  std::string err = "";
};

#if defined(_WIN32)
// The Windows file functions the tool uses stop at 260 bytes a path.
const char kLongPathSkip[] = "paths beyond MAX_PATH";
// The tests' own file creation would need the ANSI functions; the platform
// tests walk such a tree on Windows.
const char kShiftJisSkip[] = "Shift_JIS file names through the test's std::filesystem";
#else
const char kLongPathSkip[] = "";
const char kShiftJisSkip[] = "";
#endif

struct Case {
  const char* name;
  std::function<RowSetup(const std::string& dir)> setup;
};

void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

const char kReaderOverrun[] = "FgetsC inBuf Overrun ";

#if defined(_WIN32)
const unsigned long kIsDirectory = ERROR_ACCESS_DENIED;  // what opening a folder gives
const unsigned long kNoRight = ERROR_ACCESS_DENIED;
const unsigned long kNotFound = ERROR_FILE_NOT_FOUND;
const unsigned long kPathNotFound = ERROR_PATH_NOT_FOUND;
#else
const unsigned long kIsDirectory = EISDIR;
const unsigned long kNoRight = EACCES;
const unsigned long kNotFound = ENOENT;
const unsigned long kPathNotFound = ENOENT;
#endif

// A failure as the tool says it on standard error.
std::string Said(const char* message, const std::string& path, unsigned long code) {
  return FillMessage(message, path, platform::ErrorText(code)) + "\n";
}
const char kWordOverrun[] = "GetWordX length over=";

void Write(const std::string& dir, const std::string& relative, const std::string& bytes) {
  testing_support::WriteFile(dir + "/" + relative, bytes);
}

std::string Repeat(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// A relative path of exactly `length` bytes: directories of 200-byte names
// and a last component with `leaf_suffix` at its end.
std::string LongPath(std::size_t length, const std::string& leaf_suffix) {
  std::string path;
  while (length - path.size() > 200 + 1 + leaf_suffix.size() + 10) {
    path += std::string(200, 'd') + "/";
  }
  path += std::string(length - path.size() - leaf_suffix.size(), 'f') + leaf_suffix;
  return path;
}

// Bytes as a non-text file holds them: control bytes, high bytes, letters
// and blanks, line feeds now and then, and no character that could end a
// declaration or open a body.
std::string BinaryBytes(std::size_t size) {
  std::string alphabet;
  for (int c = 0; c < 256; ++c) {
    bool text_meaning = c == '\r' || c == 0x1A || c == 0xFF || c == '\\' || c == '"' ||
                        c == '\'' || c == '#' || c == '/' ||
                        (c >= 0x20 && c < 0x7F && !std::isalnum(c) && c != ' ' && c != '_');
    if (!text_meaning) alphabet.push_back(static_cast<char>(c));
  }
  std::string out;
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    out.push_back(alphabet[(state >> 16) % alphabet.size()]);
  }
  return out;
}

std::vector<Case> Cases() {
  return {
      {"EmptyHeader",
       [](const std::string& dir) {
         Write(dir, "src/empty.h", "");
         Write(dir, "src/a.h", "#define AFTER_EMPTY 1\n");
         RowSetup row{{"src", "out.dat"}, "out.dat", Keywords{"AFTER_EMPTY"}, {}, ""};
         row.err += SummaryLine(2, 0, 1, "out.dat");
         return row;
       }},
      {"BinaryHeader",
       [](const std::string& dir) {
         // Text mode ends the input at 0x1A, so the declaration behind it
         // is never read.
         Write(dir, "src/blob.h", "\x7f" "ELF\x02\x01\x01" + BinaryBytes(64 * 1024) +
                                      "\x1a\nint after_eof;\n");
         RowSetup row{{"src", "out.dat"}, "out.dat", Keywords{}, {kReaderOverrun, kWordOverrun}, ""};
         row.err += SummaryLine(1, 0, 0, "out.dat");
         return row;
       }},
      {"ByteFFEndsHeader",
       [](const std::string& dir) {
         Write(dir, "src/ff.h", "#define BEFORE_FF 1\n\xff#define AFTER_FF 1\n");
         RowSetup row{{"src", "out.dat"}, "out.dat", Keywords{"BEFORE_FF"}, {}, ""};
         row.err += SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},
      {"FiveMegabyteLine",
       [](const std::string& dir) {
         // The reader cuts the line into 1024-byte pieces, each too long for
         // the word splitter; the length leaves a last piece of 600 bytes.
         std::string line = Repeat("int a; ", 5115 * 1025 / 7 + 1);
         line.resize(5115 * 1025 + 599, ' ');
         Write(dir, "src/long.h", line + "\nint after_long_line;\n");
         RowSetup row{{"src", "out.dat"}, "out.dat", Keywords{"after_long_line"},
                      {kReaderOverrun, kWordOverrun}, ""};
         row.err += SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},
      {"HundredThousandNestedBraces",
       [](const std::string& dir) {
         Write(dir, "src/deep.h",
               "#define BEFORE_DEEP 1\n" + Repeat("{\n", 100000) + "#define INSIDE_DEEP 1\n");
         RowSetup row{{"src", "out.dat"}, "out.dat", Keywords{"BEFORE_DEEP", "INSIDE_DEEP"}, {}, ""};
         row.err += SummaryLine(1, 0, 2, "out.dat");
         return row;
       }},
      {"HundredThousandUnmatchedCloses",
       [](const std::string& dir) {
         Write(dir, "src/closes.h",
               "#define BEFORE_CLOSES 1\n" + Repeat("}\n", 100000) + "#define AFTER_CLOSES 1\n");
         RowSetup row{{"src", "out.dat"}, "out.dat", Keywords{"BEFORE_CLOSES", "AFTER_CLOSES"}, {},
                      ""};
         row.err += SummaryLine(1, 0, 2, "out.dat");
         return row;
       }},
      {"TenThousandClassDeclarations",
       [](const std::string& dir) {
         std::string text;
         std::vector<std::string> names;
         for (int i = 0; i < 10000; ++i) {
           names.push_back("X" + std::to_string(i));
           text += "class " + names.back() + ";\n";
         }
         Write(dir, "src/classes.h", text);
         RowSetup row{{"src", "out.dat"}, "out.dat", names, {}, ""};
         row.err += SummaryLine(1, 0, 10000, "out.dat");
         return row;
       }},
      {"TenThousandOpenStructs",
       [](const std::string& dir) {
         Write(dir, "src/structs.h", Repeat("struct S {\n", 10000));
         RowSetup row{{"src", "out.dat"}, "out.dat", Keywords{"S"}, {}, ""};
         row.err += SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},
      {"UnreadableHeaderAmongReadable",
       [](const std::string& dir) {
         Write(dir, "src/a.h", "#define A_OK 1\n");
         Write(dir, "src/b.h", "#define B_HIDDEN 1\n");
         Write(dir, "src/c.h", "#define C_OK 1\n");
         chmod((dir + "/src/b.h").c_str(), 0);
         RowSetup row{{"src", "out.dat"}, "out.dat", Keywords{"A_OK", "C_OK"}, {}, "src/b.h", "",
                         Said(kSourceFileNotRead, "src\\b.h", kNoRight)};
         row.err += SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
      {"DirectoryNamedLikeHeader",
       [](const std::string& dir) {
         Write(dir, "src/a.h", "#define A 1\n");
         Write(dir, "src/x.h/inner.h", "#define INNER 1\n");
         RowSetup row{{"src", "out.dat"}, "out.dat", Keywords{"A", "INNER"}, {}, ""};
         row.err += SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
      {"LinkLoopInTree",
       [](const std::string& dir) {
         Write(dir, "src/a.h", "#define A 1\n");
         Write(dir, "src/sub/b.h", "#define B 1\n");
         std::error_code error;
         fs::create_directory_symlink("..", dir + "/src/sub/up", error);
         if (!error) fs::create_directory_symlink(".", dir + "/src/sub/self", error);
         RowSetup row{{"src", "out.dat"}, "out.dat", Keywords{"A", "B"}, {}, "",
                         error ? "no directory links on this host" : ""};
         row.err += SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
      {"MissingTargetDirectory",
       [](const std::string&) {
         // Said, and no keyword file: the old one would have stayed.
         return RowSetup{{"no_such_dir", "out.dat"}, "", std::nullopt, {}, "", "",
                         Said(kTargetDirectoryNotRead, "no_such_dir", kPathNotFound)};
       }},
      {"TargetPathOf600Bytes",
       [](const std::string& dir) {
         std::string target = LongPath(600, "");
         if (*kLongPathSkip) return RowSetup{{}, "", std::nullopt, {}, "", kLongPathSkip};
         Write(dir, target + "/a.h", "#define DEEP_TARGET 1\n");
         RowSetup row{{target, "out.dat"}, "out.dat", Keywords{"DEEP_TARGET"}, {}, ""};
         row.err += SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},
      {"OutputPathOf600Bytes",
       [](const std::string& dir) {
         std::string output = LongPath(600, ".dat");
         if (*kLongPathSkip) return RowSetup{{}, "", std::nullopt, {}, "", kLongPathSkip};
         Write(dir, "src/a.h", "#define LONG_OUTPUT 1\n");
         fs::create_directories(fs::path(dir + "/" + output).parent_path());
         RowSetup row{{"src", output}, output, Keywords{"LONG_OUTPUT"}, {}, ""};
         row.err += SummaryLine(1, 0, 1, output);
         return row;
       }},
      {"OutputPathIsDirectory",
       [](const std::string& dir) {
         Write(dir, "src/a.h", "#define A 1\n");
         Write(dir, "out.dat/keep.txt", "kept\n");
         return RowSetup{{"src", "out.dat"}, "", std::nullopt, {}, "", "",
                         Said(kKeywordFileNotCreated, "out.dat", kIsDirectory)};
       }},
      {"OutputInReadOnlyDirectory",
       [](const std::string& dir) {
         Write(dir, "src/a.h", "#define A 1\n");
         fs::create_directory(dir + "/ro");
         chmod((dir + "/ro").c_str(), 0555);
         return RowSetup{{"src", "ro/out.dat"}, "", std::nullopt, {}, "ro/", "",
                         Said(kKeywordFileNotCreated, "ro/out.dat", kNoRight)};
       }},
      {"MissingBaseFile",
       [](const std::string& dir) {
         Write(dir, "src/a.h", "#define GENERATED 1\n");
         RowSetup row{{"src", "out.dat", "no_base.dat"}, "out.dat", Keywords{"GENERATED"}, {}, "",
                         "", Said(kBaseFileNotRead, "no_base.dat", kNotFound)};
         row.err += SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},
      {"BaseFileIsDirectory",
       [](const std::string& dir) {
         Write(dir, "src/a.h", "#define GENERATED 1\n");
         Write(dir, "base.dat/keep.txt", "kept\n");
         RowSetup row{{"src", "out.dat", "base.dat"}, "out.dat", Keywords{"GENERATED"}, {}, "",
                         "", Said(kBaseFileNotRead, "base.dat", kIsDirectory)};
         row.err += SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},
      {"ProjectFileOfOneMegabyteLine",
       [](const std::string& dir) {
         Write(dir, "proj/a.h", "#define FROM_PROJECT 1\n");
         Write(dir, "proj/x.dsp",
               "# Begin Source File\r\nSOURCE=" + std::string(1 << 20, 'x') + ".h\r\n" +
                   "SOURCE=.\\a.h\r\n");
         RowSetup row{{"proj", "out.dat", "-p"}, "out.dat", Keywords{"FROM_PROJECT"}, {}, ""};
         row.err = ProjectReadLine("proj\\x.dsp") + SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},
      {"ProjectFileOfHundredThousandEntries",
       [](const std::string& dir) {
         std::string project = "# Begin Source File\r\n";
         std::vector<std::string> names;
         for (int i = 0; i < 100000; ++i) {
           if (i % 10000 == 0) {
             std::string n = std::to_string(i / 10000);
             Write(dir, "proj/inc/h" + n + ".h", "#define H" + n + " 1\n");
             names.push_back("H" + n);
             project += "SOURCE=.\\inc\\h" + n + ".h\r\n";
           } else {
             project += "SOURCE=.\\src\\f" + std::to_string(i) + ".cpp\r\n";
           }
         }
         Write(dir, "proj/x.dsp", project);
         RowSetup row{{"proj", "out.dat", "-p"}, "out.dat", names, {}, ""};
         row.err = ProjectReadLine("proj\\x.dsp") + SummaryLine(10, 0, 10, "out.dat");
         return row;
       }},
      {"ProjectFileListingMissingFiles",
       [](const std::string& dir) {
         Write(dir, "proj/a.h", "#define PRESENT 1\n");
         Write(dir, "proj/x.vcproj",
               "<Files>\r\n<File\r\nRelativePath=\".\\gone.h\">\r\n</File>\r\n"
               "<File\r\nRelativePath=\".\\a.h\">\r\n</File>\r\n"
               "<File\r\nRelativePath=\"..\\elsewhere\\missing.h\">\r\n</File>\r\n</Files>\r\n");
         RowSetup row{{"proj", "out.dat", "-p"}, "out.dat", Keywords{"PRESENT"}, {}, "", "",
                         Said(kSourceFileNotRead, "proj\\gone.h", kNotFound) +
                             Said(kSourceFileNotRead, ".\\elsewhere\\missing.h", kPathNotFound)};
         row.err = ProjectReadLine("proj\\x.vcproj") + row.err + SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},
      {"ShiftJisArguments",
       [](const std::string& dir) {
         // "ソース表" and "出力.dat": two of the characters end in the byte
         // of the path separator.
         std::string target = "\x83\x5c\x81\x5b\x83\x58\x95\x5c";
         std::string output = "\x8f\x6f\x97\xcd.dat";
         if (*kShiftJisSkip) return RowSetup{{}, "", std::nullopt, {}, "", kShiftJisSkip};
         Write(dir, target + "/a.h", "#define SJIS_TARGET 1\n");
         RowSetup row{{target, output}, output, Keywords{"SJIS_TARGET"}, {}, ""};
         row.err += SummaryLine(1, 0, 1, output);
         return row;
       }},
      {"ArgumentsWithBlanks",
       [](const std::string& dir) {
         Write(dir, "my src/a b.h", "#define BLANK_PATH 1\n");
         Write(dir, "my base.dat", "BASE_WORD\n");
         RowSetup row{{"my src", "my out.dat", "my base.dat"}, "my out.dat",
                      Keywords{"BLANK_PATH", "BASE_WORD"}, {}, ""};
         row.err += SummaryLine(1, 0, 1, "my out.dat");
         return row;
       }},
  };
}

std::string KeywordFileBytes(const std::vector<std::string>& keywords) {
  std::string bytes;
  for (const std::string& keyword : keywords) bytes += keyword + "\r\n";
  return bytes;
}

// The first line of `out` that is not one of the `allowed` diagnostics,
// empty when there is none. The word splitter's message is followed by the
// refused text and a line end, as many bytes as the message gives.
std::string UnexpectedOutput(const std::string& out, const std::vector<std::string>& allowed) {
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) return out.substr(start);
    std::string line = out.substr(start, end - start);
    start = end + 1;
    bool known = false;
    for (const std::string& diagnostic : allowed) {
      if (diagnostic == kWordOverrun && line.compare(0, diagnostic.size(), diagnostic) == 0) {
        start += std::stoul(line.substr(diagnostic.size())) + 1;
        known = true;
      } else if (line == diagnostic) {
        known = true;
      }
    }
    if (!known) return line.substr(0, 200);
  }
  return "";
}

class BadInput : public ::testing::TestWithParam<Case> {};

TEST_P(BadInput, RunEndsCleanWithExpectedKeywords) {
  testing_support::TempDir work;
  const std::string& dir = work.path();
  RowSetup setup = GetParam().setup(dir);
  if (!setup.skip.empty()) GTEST_SKIP() << setup.skip;
  // Permissions do not bind a superuser: such a row runs the tool as an
  // unprivileged user where the host can, in a working directory open to it.
  std::string program = testing_support::RukcBinary();
  std::vector<std::string> arguments = setup.arguments;
  if (!setup.permission_probe.empty() &&
      access((dir + "/" + setup.permission_probe).c_str(),
             setup.permission_probe.back() == '/' ? W_OK : R_OK) == 0) {
#if defined(_WIN32)
    GTEST_SKIP() << "file permissions do not bind this user";
#else
    const char kSetpriv[] = "/usr/bin/setpriv";
    if (geteuid() != 0 || access(kSetpriv, X_OK) != 0) {
      GTEST_SKIP() << "file permissions do not bind this user";
    }
    chmod(dir.c_str(), 0777);
    arguments.insert(arguments.begin(),
                     {"--reuid=65534", "--regid=65534", "--clear-groups", "--", program});
    program = kSetpriv;
#endif
  }
  std::map<std::string, std::string> before = testing_support::Snapshot(dir);

  testing_support::RunResult run = testing_support::Run(program, arguments, dir);

  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.err, testing_support::PlatformStdout(setup.err));

  // Standard output: the progress lines, then only allowed diagnostics.
  std::string echo = testing_support::StartUpLines() + "0:" + testing_support::RukcBinary() + "\n";
  for (std::size_t i = 0; i < setup.arguments.size(); ++i) {
    echo += std::to_string(i + 1) + ":" + setup.arguments[i] + "\n";
  }
  std::string expected_echo = testing_support::PlatformStdout(echo);
  ASSERT_EQ(run.out.substr(0, expected_echo.size()), expected_echo);
  // The diagnostics are checked in the LF form the tool writes them in.
  std::string rest = run.out.substr(expected_echo.size());
  if (testing_support::PlatformStdout("\n") != "\n") {
    std::string lf;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      if (!(rest[i] == '\r' && i + 1 < rest.size() && rest[i + 1] == '\n')) lf.push_back(rest[i]);
    }
    rest.swap(lf);
  }
  std::string unexpected = UnexpectedOutput(rest, setup.diagnostics);
  EXPECT_EQ(unexpected, "") << "stdout holds more than the progress lines and diagnostics";

  // The keyword file, and nothing else changed.
  std::map<std::string, std::string> after = testing_support::Snapshot(dir);
  if (!setup.keyword_file.empty()) {
    auto written = after.find(setup.keyword_file);
    if (setup.keywords) {
      ASSERT_NE(written, after.end()) << "no keyword file " << setup.keyword_file;
      EXPECT_EQ(written->second, "file " + std::to_string(static_cast<unsigned>(
                                               fs::status(dir + "/" + setup.keyword_file)
                                                   .permissions())) +
                                     " " + KeywordFileBytes(*setup.keywords));
    }
    after.erase(setup.keyword_file);
    before.erase(setup.keyword_file);
  }
  EXPECT_EQ(before, after) << "the run changed files besides the keyword file";
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInput, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
