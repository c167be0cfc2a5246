// Failed runs in the safety table (safety_table.h): each failure is said on
// standard error, one line with the path and the system's reason, and a
// run that fails leaves the old keyword file as it was. Then the runs that
// must neither crash nor hang (a closed pipe, closed standard streams, no
// memory, headers that used to make every thread wait), their memory, and
// the paths project entries lead to.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/extraction_run.h"
#include "app/output_target.h"
#include "platform/host_files.h"
#include "captured_streams.h"
#include "filled_message.h"
#include "safety_table.h"
#include "test_support.h"
#include "text/messages.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

namespace fs = std::filesystem;
using namespace safety_table;
using testing_support::NewFileEntry;

// The old keyword file beside the sources; the rows that fail keep it.
void WriteSourcesAndOld(const std::string& dir) {
  WriteSources(dir);
  Write(dir, "out.dat", kOld);
}

std::string Line(const char* message, const std::string& path) {
  return FillMessage(message, path) + "\n";
}

// A header of `defines` macros, whose records need far more memory than
// the file.
void WriteManyDefines(const std::string& path, int defines) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < defines; ++i) out << "#define A_RATHER_LONG_MACRO_NAME_" << i << " 1\n";
}

// A header of one line of `bytes` bytes, without a line feed: the scan
// reports every piece of it, the text included.
void WriteOneLine(const std::string& path, std::size_t bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  std::string chunk;
  for (int i = 0; chunk.size() < (1 << 20); ++i) chunk += "v" + std::to_string(i) + ", ";
  out << "int ";
  for (std::size_t written = 4; written < bytes; written += chunk.size()) out << chunk;
  out << "last;";
}

// The keyword file and the standard output a run on one thread gives.
struct OneThread {
  std::string keywords;
  std::string out;
};
OneThread OneThreadRun(const std::string& dir, const std::string& target) {
  OneThread one;
  std::string keyword_file = dir + "/one-thread.dat";
  {
    testing_support::CapturedStreams files;
    OutputTarget output(files, keyword_file, 0);
    std::string directory = dir + "/" + target;
    bool written = ExtractFromDirectory(files, &output, &directory, false, 1);
    one.out = files.out();
    EXPECT_TRUE(written);
    if (written) output.Commit();
  }
  one.keywords = testing_support::ReadFile(keyword_file);
  fs::remove(keyword_file);
  // The messages name the sources by the paths of that run.
  for (std::size_t at; (at = one.out.find(dir + "/")) != std::string::npos;) {
    one.out.erase(at, dir.size() + 1);
  }
  return one;
}

#if !defined(_WIN32)
// Folders nested deeper than a path the system takes whole: `levels` of
// 100-byte names under `dir`/`top`, made and removed a step at a time.
const std::string kLongName(100, 'd');
bool MakeDeepFolders(const std::string& dir, const std::string& top, int levels) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  bool made = fd >= 0 && mkdirat(fd, top.c_str(), 0755) == 0;
  for (int i = 0; made && i <= levels; ++i) {
    int next = openat(fd, i == 0 ? top.c_str() : kLongName.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = next;
    made = fd >= 0 && (i == levels || mkdirat(fd, kLongName.c_str(), 0755) == 0);
  }
  if (made) {
    int header = openat(fd, "deep.h", O_WRONLY | O_CREAT, 0644);
    made = header >= 0 && write(header, "#define DEEP 1\n", 15) == 15;
    if (header >= 0) close(header);
  }
  if (fd >= 0) close(fd);
  return made;
}

void RemoveDeepFolders(const std::string& dir, const std::string& top, int levels) {
  std::vector<int> fds = {open(dir.c_str(), O_RDONLY | O_DIRECTORY)};
  for (int i = 0; i <= levels && fds.back() >= 0; ++i) {
    fds.push_back(openat(fds.back(), i == 0 ? top.c_str() : kLongName.c_str(), O_RDONLY | O_DIRECTORY));
  }
  if (fds.back() >= 0) unlinkat(fds.back(), "deep.h", 0);
  for (std::size_t i = fds.size() - 1; i > 0; --i) {
    if (fds[i - 1] >= 0) unlinkat(fds[i - 1], i == 1 ? top.c_str() : kLongName.c_str(), AT_REMOVEDIR);
    if (fds[i] >= 0) close(fds[i]);
  }
  if (fds[0] >= 0) close(fds[0]);
}
#endif

// A header of 400,000 macros under a limit of `limit_kb` KB: its names all
// go in, or memory runs out and the old keyword file stays.
Case ManyDefinesUnderALimit(const char* name, unsigned long limit_kb) {
  return {name, [limit_kb](const std::string& dir) {
            Row row{{"src", "out.dat"}, {}};
            row.skip = kMemorySkip;
            if (!row.skip.empty()) return row;
            WriteManyDefines(dir + "/src/c.h", 400000);
            Write(dir, "out.dat", kOld);
            std::string keywords;
            for (int i = 0; i < 400000; ++i) {
              keywords += "A_RATHER_LONG_MACRO_NAME_" + std::to_string(i) + "\r\n";
            }
            row.changes = {{"out.dat", NewFileEntry(keywords)}};
            row.start.memory_limit_kb = limit_kb;
            row.may_run_out = true;
            return row;
          }};
}

std::vector<Case> Cases() {
  return {
      // A failed run leaves the old keyword file, and says why.
      {"NoProjectFile",
       [](const std::string& dir) {
         WriteSourcesAndOld(dir);
         return Row{{"src", "out.dat", "-p"}, {}, Line(kProjectFileNotFound, "src")};
       }},
      {"MissingTargetDirectory",
       [](const std::string& dir) {
         WriteSourcesAndOld(dir);
         return Row{{"gone", "out.dat"}, {}, Said(kTargetDirectoryNotRead, "gone", kPathNotFound)};
       }},
      {"TargetDirectoryIsAFile",
       [](const std::string& dir) {
         WriteSourcesAndOld(dir);
         Row row{{"src/a.h", "out.dat"}, {}};
#if !defined(_WIN32)
         row.err = Said(kTargetDirectoryNotRead, "src/a.h", ENOTDIR);
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"UnreadableTargetDirectory",
       [](const std::string& dir) {
         WriteSourcesAndOld(dir);
         fs::permissions(dir + "/src", fs::perms::none);
         Row row{{"src", "out.dat"}, {}, Said(kTargetDirectoryNotRead, "src", kNoRight)};
         row.unprivileged = true;
         row.cleanup = [dir] { fs::permissions(dir + "/src", fs::perms::owner_all); };
         return row;
       }},
      {"EmptyTargetDirectory",
       [](const std::string& dir) {
         // A post-build macro that expanded to nothing: nothing is walked.
         WriteSourcesAndOld(dir);
         return Row{{"", "out.dat", "base.dat"}, {}, std::string(kNoTargetDirectory) + "\n"};
       }},
      {"TargetWithoutHeaders",
       [](const std::string& dir) {
         Write(dir, "src/main.cpp", "int main() { return 0; }\n");
         Write(dir, "out.dat", kOld);
         return Row{{"src", "out.dat"}, {}, Line(kNoHeaderFound, "src")};
       }},
      {"CurrentProjectWithoutHeaders",
       [](const std::string& dir) {
         Write(dir, "src/main.cpp", "int main() { return 0; }\n");
         Write(dir, "src/x.dsp", "# Begin Source File\r\nSOURCE=.\\main.cpp\r\n");
         Write(dir, "src/out.dat", kOld);
         Row row{{"out.dat", "-v"}, {},
                 Line(kNoHeaderFound, "x.dsp") + kProjectAnalysisError + "\n"};
         row.working_dir = "src";
         return row;
       }},
      {"HeaderRunsOutOfMemory",
       [](const std::string& dir) {
         // Its names would be missing from the keyword file: the run ends.
         Write(dir, "src/a.h", "#define ALPHA 1\n");
         WriteManyDefines(dir + "/src/c.h", 1000000);
         Write(dir, "out.dat", kOld);
         Row row{{"src", "out.dat"}, {}, Said(kSourceFileNotRead, "src\\c.h", ENOMEM)};
         row.out = "error :src\\c.h\n";
         row.start.memory_limit_kb = 40000;
         row.skip = kMemorySkip;
         return row;
       }},
      {"HeaderRunsOutOfMemoryInCurrentProjectMode",
       [](const std::string& dir) {
         // It used to put the names before it in place.
         Write(dir, "src/a.h", "#define ALPHA 1\n");
         WriteManyDefines(dir + "/src/c.h", 1000000);
         Write(dir, "src/x.dsp", "# Begin Source File\r\nSOURCE=a.h\r\nSOURCE=c.h\r\n");
         Write(dir, "out.dat", kOld);
         Row row{{"../out.dat", "-v"}, {},
                 Said(kSourceFileNotRead, "c.h", ENOMEM) + kProjectAnalysisError + "\n"};
         row.working_dir = "src";
         row.start.memory_limit_kb = 40000;
         row.skip = kMemorySkip;
         return row;
       }},
      // Out of memory anywhere: the whole keyword file or none. Each limit
      // used to write part of the header's names (the scan dropped what ran
      // out), unsaid.
      ManyDefinesUnderALimit("ManyDefinesIn128MB", 128000),
      ManyDefinesUnderALimit("ManyDefinesIn132MB", 132000),
      ManyDefinesUnderALimit("ManyDefinesIn136MB", 136000),
      ManyDefinesUnderALimit("ManyDefinesIn140MB", 140000),
      {"ManySmallHeadersIn65000KB",
       [](const std::string& dir) {
         // 2 or 3 runs in 10 used to crash writing a header's keywords: its
         // record list, run out of memory half-way through an addition, had
         // arrays of different lengths.
         for (int i = 0; i < 20000; ++i) {
           std::string n = std::to_string(i);
           Write(dir, "src/d" + std::to_string(i / 1000) + "/h" + n + ".h",
                 "#define SMALL_" + n + " 1\nstruct Small" + n + " { int x; };\n");
         }
         Row row{{"src", "out.dat"}, {}};
         row.skip = kMemorySkip;
         if (!row.skip.empty()) return row;
         OneThread one = OneThreadRun(dir, "src");
         Write(dir, "out.dat", kOld);
         row.changes = {{"out.dat", NewFileEntry(one.keywords)}};
         row.out = one.out;
         row.start.memory_limit_kb = 65000;
         row.may_run_out = true;
         row.runs = 10;
         return row;
       }},
      {"RunOutOfMemoryOutsideAHeader",
       [](const std::string& dir) {
         // A project of 800,000 entries: its list is more than the memory.
         WriteSourcesAndOld(dir);
         std::ofstream project(dir + "/src/x.dsp", std::ios::binary);
         project << "# Begin Source File\r\n";
         for (int i = 0; i < 800000; ++i) project << "SOURCE=.\\h" << i << ".h\r\n";
         Row row{{"src", "out.dat", "-p"}, {}, Said(kKeywordFileNotCreated, "out.dat", ENOMEM)};
         row.start.memory_limit_kb = 40000;
         row.skip = kMemorySkip;
         return row;
       }},

      // Failures below the keyword file are said, and the run goes on.
      {"UnreadableFolderInTheTree",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "src/locked/c.h", "#define LOCKED 1\n");
         fs::permissions(dir + "/src/locked", fs::perms::none);
         Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry(kGenerated)}},
                 Said(kFolderNotRead, "src\\locked", kNoRight)};
         row.unprivileged = true;
         row.cleanup = [dir] { fs::permissions(dir + "/src/locked", fs::perms::owner_all); };
         row.err += SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
      {"FoldersBeyondThePathLimit",
       [](const std::string&) {
         // Levels of 100 bytes: past 4,096 bytes a path is refused whole.
         // The tree lies outside the row's directory, which is read whole
         // before and after.
         Row row{{}, {{"out.dat", NewFileEntry("ALPHA\r\n")}}};
#if !defined(_WIN32)
         auto tree = std::make_shared<testing_support::TempDir>();
         row.arguments = {tree->path(), "out.dat"};
         Write(tree->path(), "a.h", "#define ALPHA 1\n");
         const int levels = 45;
         if (!MakeDeepFolders(tree->path(), "t", levels)) row.skip = "cannot nest folders so deep";
         row.cleanup = [tree, levels] { RemoveDeepFolders(tree->path(), "t", levels); };
         std::string deep = tree->path() + "\\t";
         while (deep.size() < 4096) deep += "\\" + kLongName;
         row.err = Said(kFolderNotRead, deep, ENAMETOOLONG);
#else
         row.skip = kPosixOnly;
#endif
         row.err += SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},
      {"UnreadableHeaderInCurrentProjectMode",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "src/x.dsp", "# Begin Source File\r\nSOURCE=a.h\r\nSOURCE=b.h\r\n");
         fs::permissions(dir + "/src/b.h", fs::perms::none);
         Row row{{"../kw.dat", "-v"}, {{"kw.dat", NewFileEntry("ALPHA\r\n")}},
                 Said(kSourceFileNotRead, "b.h", kNoRight)};
         row.working_dir = "src";
         row.unprivileged = true;
         row.err += SummaryLine(1, 0, 1, "../kw.dat");
         return row;
       }},
      {"MissingProjectEntryBehindALongHeader",
       [](const std::string& dir) {
         // The headers behind the long one wait in the scratch file; the
         // missing one's only output, its error line, waited there too and
         // used to end the run unsaid, with no keyword file.
         std::string project = "# Begin Source File\r\nSOURCE=.\\long.h\r\n";
         std::string keywords;
         {
           fs::create_directories(dir + "/src");
           std::ofstream header(dir + "/src/long.h", std::ios::binary);
           for (int i = 0; i < 600000; ++i) {
             header << "int long_" << i << ";\n";
             keywords += "long_" + std::to_string(i) + "\r\n";
           }
         }
         for (int h = 0; h < 300; ++h) {
           if (h == 249) project += "SOURCE=.\\missing.h\r\n";
           std::string name = "h" + std::to_string(h) + ".h";
           project += "SOURCE=.\\" + name + "\r\n";
           std::string defines;
           for (int i = 0; i < 1000; ++i) {
             std::string macro = "M_" + std::to_string(h) + "_" + std::to_string(i);
             defines += "#define " + macro + " 1\n";
             keywords += macro + "\r\n";
           }
           Write(dir, "src/" + name, defines);
         }
         Write(dir, "src/x.dsp", project);
         Write(dir, "out.dat", kOld);
         return Row{{"src", "out.dat", "-p"}, {{"out.dat", NewFileEntry(keywords)}},
                    ProjectReadLine("src\\x.dsp") +
                        Said(kSourceFileNotRead, "src\\missing.h", kNotFound) +
                        SummaryLine(301, 0, 900000, "out.dat")};
       }},
      {"BothStreamsToOneFile",
       [](const std::string& dir) {
         // "> log 2>&1", as a post-build log is: each line lands in the
         // order it was written, the failures on standard error among the
         // messages of the headers around them, on several threads, behind
         // a long header whose turn the others wait for.
         const std::string overrun = "int " + std::string(1100, 'x') + ";\n";
         Write(dir, "one/h.h", overrun);
         const std::string messages = OneThreadRun(dir, "one").out;
         std::string project = "# Begin Source File\r\nSOURCE=.\\long.h\r\n";
         std::string keywords, said = ProjectReadLine("src\\x.dsp"), long_header;
         for (int i = 0; i < 100000; ++i) {
           long_header += "int long_" + std::to_string(i) + ";\n";
           keywords += "long_" + std::to_string(i) + "\r\n";
         }
         Write(dir, "src/long.h", long_header);
         for (int h = 0; h < 60; ++h) {
           std::string n = std::to_string(h);
           Write(dir, "src/h" + n + ".h", "#define N" + n + " 1\n" + overrun);
           project += "SOURCE=.\\h" + n + ".h\r\n";
           keywords += "N" + n + "\r\n";
           // Past the reader's cut (1,020 of the line's x, then one lost)
           // the rest is a line of its own, and its name a keyword, once.
           if (h == 0) keywords += std::string(1100 - 1020 - 1, 'x') + "\r\n";
           said += messages;
           if (h % 7 == 3) {
             project += "SOURCE=.\\missing" + n + ".h\r\n";
             said += Said(kSourceFileNotRead, "src\\missing" + n + ".h", kNotFound);
           }
         }
         Write(dir, "src/x.dsp", project);
         said += Said(kBaseFileNotRead, "missing.dat", kNotFound);
         // The long header and the 60 others; a name each, one of the cut line.
         said += SummaryLine(61, 0, 100061, "out.dat");
         Row row{{"src", "out.dat", "missing.dat", "-p"}, {{"out.dat", NewFileEntry(keywords)}}};
         row.out = said;
         row.start.both_to_one_file = true;
         return row;
       }},
      {"BaseFileReadError",
       [](const std::string& dir) {
         // Its reason is the read's own: it used to say "Success".
         WriteSources(dir);
         Row row{{"src", "out.dat", "base.dat"}, {{"out.dat", NewFileEntry(kGenerated)}}};
#if !defined(_WIN32)
         // A process's own memory from address 0, which is never mapped.
         std::error_code error;
         fs::create_symlink("/proc/self/mem", dir + "/base.dat", error);
         if (error || !fs::exists("/proc/self/mem")) row.skip = "no /proc here";
         row.err = Said(kBaseFileNotRead, "base.dat", EIO);
#else
         row.skip = kPosixOnly;
#endif
         row.err += SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},

      // No crash, no hang.
      {"StandardOutputThroughHeadOne",
       [](const std::string& dir) {
         // More than a pipe holds after the first line: the writes that
         // follow fail, quietly, and the keyword file is still put in place.
         WriteSources(dir);
         Row row{{"src", "out.dat", "-d"}, {{"out.dat", NewFileEntry(kGenerated)}}};
         for (int i = 0; i < 20000; ++i) {
           row.arguments.push_back("word" + std::to_string(i));
           // Each follows an option word: not used, said on standard error.
           row.err += FillMessage(kWordAfterOptionNotUsed, row.arguments.back()) + "\n";
         }
         row.start.stdout_to_head = true;
         row.skip = kPosixOnly;
         row.err += SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
      {"KeywordFifoWhoseReaderLeaves",
       [](const std::string& dir) {
         Row row{{"src", "out.fifo"}, {}};
         WriteManyDefines(dir + "/src/many.h", 100000);
#if !defined(_WIN32)
         std::string fifo = dir + "/out.fifo";
         mkfifo(fifo.c_str(), 0600);
         // A reader that takes the first bytes and goes.
         int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
         auto leaves = std::make_shared<std::thread>([reader] {
           char bytes[4096];
           auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
           while (read(reader, bytes, sizeof bytes) <= 0 && std::chrono::steady_clock::now() < deadline) {
             std::this_thread::sleep_for(std::chrono::milliseconds(1));
           }
           close(reader);
         });
         row.cleanup = [leaves] { leaves->join(); };
         row.err = Said(kKeywordFileNotWritten, "out.fifo", EPIPE);
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"StandardOutputClosed",
       [](const std::string& dir) {
         // The banner goes nowhere, not into the keyword file (a message on
         // standard error writes out what standard output holds first).
         WriteSources(dir);
         Row row{{"src", "out.dat", "missing.dat"}, {{"out.dat", NewFileEntry(kGenerated)}},
                 Said(kBaseFileNotRead, "missing.dat", kNotFound)};
         row.start.close_stdout = true;
         row.skip = kPosixOnly;
         row.err += SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
      {"StandardErrorClosed",
       [](const std::string& dir) {
         // The message on the missing base goes nowhere either.
         WriteSources(dir);
         Row row{{"src", "out.dat", "missing.dat"}, {{"out.dat", NewFileEntry(kGenerated)}}};
         row.start.close_stderr = true;
         row.skip = kPosixOnly;
         return row;
       }},
      {"TwelveOneLineHeadersBehindASmallOne",
       [](const std::string& dir) {
         // Every thread used to wait for good: the heavy ones first, each
         // holding the messages its scan keeps for the check's verdict.
         Write(dir, "src/a.h", "#define SMALL 1\n");
         for (int i = 0; i < 12; ++i) {
           WriteOneLine(dir + "/src/b" + std::to_string(10 + i) + ".h", 1600000);
         }
         OneThread one = OneThreadRun(dir, "src");
         Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry(one.keywords)}}};
         row.out = one.out;
         if (*kMemorySkip == '\0') row.peak_mb = 64;
         row.err += SummaryLine(13, 0, 2, "out.dat");
         return row;
       }},
      {"OneLineHeaderOfAGigabyte",
       [](const std::string& dir) {
         // Its scan's messages, a gigabyte, wait for the check's verdict in
         // the scratch file. The header lies outside the row's directory,
         // which is read whole before and after.
         Row row{{}, {}};
         auto big = std::make_shared<testing_support::TempDir>();
         row.arguments = {big->path(), "out.dat"};
         // Put in place (the names of the line's last piece are the scan's
         // business); gone before the directory is compared.
         row.check = [dir] {
           EXPECT_TRUE(testing_support::FileExists(dir + "/out.dat"));
           fs::remove(dir + "/out.dat");
         };
         row.start.discard_stdout = true;
         row.peak_mb = 64;
         row.skip = kMemorySkip;
         if (row.skip.empty()) WriteOneLine(big->path() + "/big.h", std::size_t(1) << 30);
         row.cleanup = [big] {};
         row.err += SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},

      // Project entries name the file they mean.
      {"ProjectEntriesWithDots",
       [](const std::string& dir) {
         // "..\" leads beside the target, also for a target of one name;
         // the dot of ".gen" is part of a name. The decoys are the files
         // the entries used to name.
         Write(dir, "t/x.dsp",
               "# Begin Source File\r\nSOURCE=..\\outside\\o.h\r\nSOURCE=.gen\\g.h\r\n");
         Write(dir, "outside/o.h", "#define OUTSIDE 1\n");
         Write(dir, "t/.gen/g.h", "#define GEN 1\n");
         Write(dir, "t/outside/o.h", "#define DECOY_INSIDE 1\n");
         Write(dir, "tgen/g.h", "#define DECOY_TGEN 1\n");
         Row row{{"t", "out.dat", "-p"}, {{"out.dat", NewFileEntry("OUTSIDE\r\nGEN\r\n")}}};
         row.err = ProjectReadLine("t\\x.dsp") + SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
  };
}

class FailureSafety : public ::testing::TestWithParam<Case> {};

TEST_P(FailureSafety, SaidAndNothingLost) { safety_table::RunRow(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, FailureSafety, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
