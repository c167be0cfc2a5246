// The real binary where a careless or hostile setup could make it destroy
// files or hang a build: one row per case, each in its own temporary
// directory. A row names what the run may change; everything else in the
// directory must stay as it was, and no temporary file may be left. Every
// run has 20 seconds; past them it counts as hung.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "test_support.h"
#include "text/message_text.h"
#include "text/messages.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstring>
#endif

namespace {

namespace fs = std::filesystem;
using testing_support::NewFileEntry;

constexpr int kHangSeconds = 20;

struct Row {
  std::vector<std::string> arguments;
  // The entries the run may change: the Snapshot entry each must have
  // afterwards, or "" for one that must be gone.
  std::map<std::string, std::string> changes = {};
  // Standard error, with LF line ends.
  std::string err = "";
  // Further checks after the run.
  std::function<void()> check = nullptr;
  // Undone after the run, before the directory goes.
  std::function<void()> cleanup = nullptr;
  // Why the row cannot run on this host; empty when it can.
  std::string skip = "";
  // The working directory, relative to the row's directory.
  std::string working_dir = "";
  // Run as an unprivileged user, for rows about permissions.
  bool unprivileged = false;
};

struct Case {
  const char* name;
  std::function<Row(const std::string& dir)> setup;
};

void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

void Write(const std::string& dir, const std::string& relative, const std::string& bytes) {
  testing_support::WriteFile(dir + "/" + relative, bytes);
}

// A failure as the tool says it on standard error.
std::string Said(const char* message, const std::string& path, unsigned long code) {
  return FillMessage(message, path, platform::ErrorText(code)) + "\n";
}

std::string SaidSame(const std::string& keyword_file, const std::string& base_file) {
  return FillMessage(kSameFileRefused, keyword_file, base_file) + "\n";
}

// Two headers every row's tree has, and what the keyword file makes of them.
void WriteSources(const std::string& dir) {
  Write(dir, "src/a.h", "#define ALPHA 1\n");
  Write(dir, "src/b.h", "struct Beta { int x; };\n");
}
const char kGenerated[] = "ALPHA\r\nBeta\r\n";
const char kBase[] = "HAND // written by hand\r\nMADE\r\n";
const char kBaseKeywords[] = "HAND MADE\r\n";

// "表" (95 5C) and "テスト" in UTF-8, whose last byte (88) may begin a
// Shift_JIS character.
const char kShiftJisTable[] = "\x95\x5c";
const char kUtf8Test[] = "\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88";

#if defined(_WIN32)
const unsigned long kNoRight = ERROR_ACCESS_DENIED;
const char kPosixOnly[] = "POSIX file types, permissions and mounts";
const char kShiftJisSkip[] = "Shift_JIS file names through the test's std::filesystem";
#else
const unsigned long kNoRight = EACCES;
const char kPosixOnly[] = "";
const char kShiftJisSkip[] = "";

// A small file system of our own in `dir`, when the host lets us mount one.
bool MountSmallDisk(const std::string& dir, const char* size) {
  fs::create_directories(dir);
  std::string options = std::string("size=") + size;
  return mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

std::function<void()> Unmount(const std::string& dir) {
  return [dir] { umount2(dir.c_str(), MNT_DETACH); };
}

bool MakeSocket(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= sizeof(address.sun_path)) return false;
  std::strcpy(address.sun_path, path.c_str());
  bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  close(fd);
  return bound;
}
#endif

std::vector<Case> Cases() {
  return {
      {"KeywordFileIsTheBaseFile",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "same.dat", kBase);
         return Row{{"src", "same.dat", "same.dat"}, {}, SaidSame("same.dat", "same.dat")};
       }},
      {"BaseFileReadThroughTheCaseLookupIsTheKeywordFile",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "usertype.dat", kBase);
         Row row{{"src", "usertype.dat", "USERTYPE.DAT"}, {}, SaidSame("usertype.dat", "USERTYPE.DAT")};
         row.skip = kPosixOnly;  // on Windows: the same path, the first row
         return row;
       }},
      {"BaseFileLinksToTheKeywordFile",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "kw.dat", kBase);
         Row row{{"src", "kw.dat", "link.dat"}, {}, SaidSame("kw.dat", "link.dat")};
         std::error_code error;
         fs::create_symlink("kw.dat", dir + "/link.dat", error);
         if (error) row.skip = "no file links on this host";
         return row;
       }},
      {"KeywordFileInOtherCaseThanTheBase",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "usertype.dat", kBase);
         Row row{{"src", "USERTYPE.DAT", "usertype.dat"},
                 {{"USERTYPE.DAT", NewFileEntry(std::string(kGenerated) + kBaseKeywords)}}};
         row.skip = kPosixOnly;
         return row;
       }},
      {"KeywordFileInOtherCaseThanAHeader",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "src\\A.H"}, {{"src/A.H", NewFileEntry(kGenerated)}}};
         row.skip = kPosixOnly;
         return row;
       }},
      {"KeywordFileIsALinkToAUserFile",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "notes.txt", "my notes\r\n");
         Row row{{"src", "kw.dat"}, {{"kw.dat", NewFileEntry(kGenerated)}}};
         std::error_code error;
         fs::create_symlink("notes.txt", dir + "/kw.dat", error);
         if (error) row.skip = "no file links on this host";
         return row;
       }},
      {"KeywordFileIsACharacterDevice",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "null.dat", "base.dat"}, {}};
         Write(dir, "base.dat", kBase);
#if !defined(_WIN32)
         // A device of our own that takes every byte, as the system's null does.
         if (mknod((dir + "/null.dat").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
           row.skip = "mknod needs a superuser";
         }
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"KeywordFileIsAFifoWithAReader",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "base.dat", kBase);
         Row row{{"src", "out.fifo", "base.dat"}, {}};
#if !defined(_WIN32)
         std::string fifo = dir + "/out.fifo";
         mkfifo(fifo.c_str(), 0600);
         auto reader = std::make_shared<int>(open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
         row.check = [reader] {
           std::string got;
           char bytes[4096];
           for (ssize_t n; (n = read(*reader, bytes, sizeof(bytes))) > 0;) got.append(bytes, n);
           EXPECT_EQ(got, std::string(kGenerated) + kBaseKeywords);
         };
         row.cleanup = [reader] { close(*reader); };
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"KeywordFileIsAFifoNobodyReads",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "out.fifo"}, {}};
#if !defined(_WIN32)
         mkfifo((dir + "/out.fifo").c_str(), 0600);
         row.err = Said(kKeywordFileNotCreated, "out.fifo", ENXIO);
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"KeywordFileIsASocket",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "kw.sock"}, {}};
#if !defined(_WIN32)
         if (!MakeSocket(dir + "/kw.sock")) row.skip = "no socket in the temporary directory";
         row.err = Said(kKeywordFileNotCreated, "kw.sock", ENXIO);
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"DiskFullWhileWriting",
       [](const std::string& dir) {
         std::string many;
         for (int i = 0; i < 4000; ++i) many += "#define A_RATHER_LONG_NAME_NUMBER_" + std::to_string(i) + " 1\n";
         Write(dir, "src/many.h", many);
         Row row{{"src", "full/kw.dat", "full/base.dat"}, {}};
#if !defined(_WIN32)
         if (!MountSmallDisk(dir + "/full", "64k")) {
           row.skip = "no tmpfs mount here";
         } else {
           Write(dir, "full/base.dat", kBase);
           row.cleanup = Unmount(dir + "/full");
           row.err = Said(kKeywordFileNotWritten, "full/kw.dat", ENOSPC);
         }
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"FifoNamedLikeAHeaderInTheTree",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry(kGenerated)}}};
#if !defined(_WIN32)
         mkfifo((dir + "/src/x.h").c_str(), 0600);
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"FifoListedInTheProject",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "src/x.dsp",
               "# Begin Source File\r\nSOURCE=.\\x.h\r\nSOURCE=.\\a.h\r\nSOURCE=.\\b.h\r\n");
         Row row{{"src", "out.dat", "-p"}, {{"out.dat", NewFileEntry(kGenerated)}}};
#if !defined(_WIN32)
         mkfifo((dir + "/src/x.h").c_str(), 0600);
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"HeaderLinkedToAnEndlessDevice",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry(kGenerated)}}};
         std::error_code error;
         fs::create_symlink("/dev/zero", dir + "/src/z.h", error);
         if (error || !fs::exists("/dev/zero")) row.skip = "no /dev/zero here";
         return row;
       }},
      {"LinkToTheProcessTree",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry(kGenerated)}}};
         std::error_code error;
         fs::create_directory_symlink("/proc", dir + "/src/proc", error);
         if (error || !fs::exists("/proc/self")) row.skip = "no /proc here";
         return row;
       }},
      {"LatticeOfLinks",
       [](const std::string& dir) {
         // d1/a and d1/b lead to d2, and so on: 2^17 paths to d18.
         Write(dir, "src/d18/last.h", "#define LAST 1\n");
         Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry("LAST\r\n")}}};
         for (int level = 1; level < 18 && row.skip.empty(); ++level) {
           std::string from = dir + "/src/d" + std::to_string(level);
           std::string to = "../d" + std::to_string(level + 1);
           fs::create_directories(from);
           std::error_code error;
           fs::create_directory_symlink(to, from + "/a", error);
           if (!error) fs::create_directory_symlink(to, from + "/b", error);
           if (error) row.skip = "no directory links on this host";
         }
         return row;
       }},
      {"EmptyTargetDirectory",
       [](const std::string& dir) {
         // A post-build macro that expanded to nothing: the old file still
         // goes, and nothing is walked.
         Write(dir, "out.dat", "OLD\r\n");
         return Row{{"", "out.dat", "base.dat"}, {{"out.dat", ""}}, std::string(kNoTargetDirectory) + "\n"};
       }},
      {"OldKeywordFileCannotBeDeleted",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "ro/out.dat", "OLD\r\n");
         Row row{{"src", "ro/out.dat"}, {}};
         row.err = Said(kOldKeywordFileNotDeleted, "ro/out.dat", kNoRight) +
                   Said(kKeywordFileNotCreated, "ro/out.dat", kNoRight);
         fs::permissions(dir + "/ro", fs::perms::owner_read | fs::perms::owner_exec |
                                          fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
         row.unprivileged = true;
         return row;
       }},
      {"UnreadableBaseFile",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "base.dat", kBase);
         fs::permissions(dir + "/base.dat", fs::perms::none);
         Row row{{"src", "out.dat", "base.dat"}, {{"out.dat", NewFileEntry(kGenerated)}},
                 Said(kBaseFileNotRead, "base.dat", kNoRight)};
         row.unprivileged = true;
         return row;
       }},
      {"KeywordFolderEndingInAByteThatMayLeadShiftJis",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "base.dat", kBase);
         std::string folder = kUtf8Test;
         fs::create_directories(dir + "/" + folder);
         Row row{{"src", folder + "/kw.dat", "base.dat"},
                 {{folder + "/kw.dat", NewFileEntry(std::string(kGenerated) + kBaseKeywords)}}};
         row.skip = kShiftJisSkip;
         return row;
       }},
      {"KeywordFolderEndingInAByteThatMayLeadShiftJisOnItsOwnMount",
       [](const std::string& dir) {
         // The temporary file in the parent could not be moved across.
         WriteSources(dir);
         Write(dir, "base.dat", kBase);
         std::string folder = kUtf8Test;
         Row row{{"src", folder + "/kw.dat", "base.dat"},
                 {{folder + "/kw.dat", NewFileEntry(std::string(kGenerated) + kBaseKeywords)}}};
#if !defined(_WIN32)
         if (!MountSmallDisk(dir + "/" + folder, "1m")) {
           row.skip = "no tmpfs mount here";
         } else {
           row.cleanup = Unmount(dir + "/" + folder);
         }
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"ShiftJisKeywordFileName",
       [](const std::string& dir) {
         WriteSources(dir);
         std::string name = std::string(kShiftJisTable) + ".dat";
         Row row{{"src", name}, {{name, NewFileEntry(kGenerated)}}};
         row.skip = kShiftJisSkip;
         return row;
       }},
      {"ShiftJisKeywordFileNameInAFolder",
       [](const std::string& dir) {
         WriteSources(dir);
         fs::create_directories(dir + "/sub");
         std::string name = std::string(kShiftJisTable) + ".dat";
         Row row{{"src", "sub\\" + name}, {{"sub/" + name, NewFileEntry(kGenerated)}}};
         row.skip = kShiftJisSkip;
         return row;
       }},
      {"ShiftJisKeywordFolder",
       [](const std::string& dir) {
         WriteSources(dir);
         std::string folder = kShiftJisTable;
         fs::create_directories(dir + "/" + folder);
         Write(dir, "base.dat", kBase);
         Row row{{"src", folder + "\\kw.dat", "base.dat"},
                 {{folder + "/kw.dat", NewFileEntry(std::string(kGenerated) + kBaseKeywords)}}};
         row.skip = kShiftJisSkip;
         return row;
       }},
      {"ShiftJisKeywordFileNameInCurrentProjectMode",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "src/x.dsp", "# Begin Source File\r\nSOURCE=.\\a.h\r\nSOURCE=.\\b.h\r\n");
         std::string name = std::string(kShiftJisTable) + ".dat";
         Row row{{name, "-v"}, {{"src/" + name, NewFileEntry(kGenerated)}}};
         row.working_dir = "src";
         row.skip = kShiftJisSkip;
         return row;
       }},
      {"ShiftJisBaseFileName",
       [](const std::string& dir) {
         WriteSources(dir);
         std::string name = std::string(kShiftJisTable) + ".dat";
         Write(dir, name, kBase);
         Row row{{"src", "out.dat", name},
                 {{"out.dat", NewFileEntry(std::string(kGenerated) + kBaseKeywords)}}};
         row.skip = kShiftJisSkip;
         return row;
       }},
  };
}

// The progress lines a run prints before any diagnostic.
std::string Echo(const std::vector<std::string>& arguments) {
  std::string echo = testing_support::StartUpLines() + "0:" + testing_support::RukcBinary() + "\n";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    echo += std::to_string(i + 1) + ":" + arguments[i] + "\n";
  }
  return testing_support::PlatformStdout(echo);
}

class KeywordFileSafety : public ::testing::TestWithParam<Case> {};

TEST_P(KeywordFileSafety, OnlyWhatWasNamedChanges) {
  testing_support::TempDir work;
  const std::string& dir = work.path();
  Row row = GetParam().setup(dir);
  struct Cleanup {
    std::function<void()> undo;
    ~Cleanup() {
      if (undo) undo();
    }
  } cleanup{row.cleanup};
  if (!row.skip.empty()) GTEST_SKIP() << row.skip;

  std::string program = testing_support::RukcBinary();
  std::vector<std::string> arguments = row.arguments;
  if (row.unprivileged) {
#if defined(_WIN32)
    GTEST_SKIP() << "file permissions do not bind this user";
#else
    // Permissions do not bind a superuser: such a row runs the tool as an
    // unprivileged user, in a directory open to it.
    const char kSetpriv[] = "/usr/bin/setpriv";
    if (geteuid() != 0) {
      // Already unprivileged: the permissions bind as they are.
    } else if (access(kSetpriv, X_OK) != 0) {
      GTEST_SKIP() << "no way to drop the superuser's rights";
    } else {
      fs::permissions(dir, fs::perms::all);
      arguments.insert(arguments.begin(),
                       {"--reuid=65534", "--regid=65534", "--clear-groups", "--", program});
      program = kSetpriv;
    }
#endif
  }
  std::map<std::string, std::string> expected = testing_support::Snapshot(dir);
  for (const auto& change : row.changes) {
    if (change.second.empty()) {
      expected.erase(change.first);
    } else {
      expected[change.first] = change.second;
    }
  }

  testing_support::RunResult run =
      testing_support::Run(program, arguments, dir + "/" + row.working_dir, kHangSeconds);

  ASSERT_FALSE(run.timed_out) << "hung for " << kHangSeconds << " s";
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, Echo(row.arguments));
  EXPECT_EQ(run.err, testing_support::PlatformStdout(row.err));
  if (row.check) row.check();
  EXPECT_EQ(testing_support::Snapshot(dir), expected)
      << "the run changed more than its keyword file, or left a file behind";
}

INSTANTIATE_TEST_SUITE_P(Rows, KeywordFileSafety, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

// A tree and a base file big enough that runs take a while, and the
// keyword file a run makes of them.
std::string WriteBigTree(const std::string& dir, std::size_t base_bytes) {
  std::string generated;
  for (int i = 0; i < 200; ++i) {
    std::string name = "NAME_" + std::to_string(i);
    Write(dir, "src/d" + std::to_string(i % 10) + "/h" + std::to_string(i) + ".h",
          "#define " + name + " 1\nstruct S" + std::to_string(i) + " { int x; };\n");
  }
  std::string base;
  while (base.size() < base_bytes) base += "BASE_KEYWORD_" + std::to_string(base.size()) + "\r\n";
  Write(dir, "base.dat", base);
  testing_support::RunResult single =
      testing_support::Run(testing_support::RukcBinary(), {"src", "single.dat", "base.dat"}, dir);
  EXPECT_EQ(single.err, "");
  generated = testing_support::ReadFile(dir + "/single.dat");
  fs::remove(dir + "/single.dat");
  return generated;
}

TEST(KeywordFileSafety, ConcurrentRunsEachLeaveAWholeResult) {
  testing_support::TempDir work;
  const std::string& dir = work.path();
  const std::string whole = WriteBigTree(dir, 2 << 20);
  ASSERT_GT(whole.size(), 2u << 20);
  std::map<std::string, std::string> expected = testing_support::Snapshot(dir);
  expected["out.dat"] = NewFileEntry(whole);
  for (int round = 0; round < 20; ++round) {
    testing_support::RunResult runs[2];
    std::thread other([&] {
      runs[1] = testing_support::Run(testing_support::RukcBinary(), {"src", "out.dat", "base.dat"}, dir,
                                     kHangSeconds);
    });
    runs[0] = testing_support::Run(testing_support::RukcBinary(), {"src", "out.dat", "base.dat"}, dir,
                                   kHangSeconds);
    other.join();
    for (const testing_support::RunResult& run : runs) {
      EXPECT_FALSE(run.timed_out);
      EXPECT_EQ(run.err, "") << "round " << round;
    }
    ASSERT_EQ(testing_support::Snapshot(dir), expected) << "round " << round;
  }
}

#if !defined(_WIN32)
// A run killed at any point leaves no temporary file: the old keyword file
// is there (killed before start-up deleted it) or gone, or the run got to
// its end and left its whole result.
TEST(KeywordFileSafety, KilledRunLeavesNoTemporaryFile_PosixOnly) {
  testing_support::TempDir work;
  const std::string& dir = work.path();
  const std::string whole = WriteBigTree(dir, 20 << 20);
  std::map<std::string, std::string> before = testing_support::Snapshot(dir);
  std::map<std::string, std::string> done = before, old = before;
  done["out.dat"] = NewFileEntry(whole);
  old["out.dat"] = NewFileEntry("OLD\r\n");
  std::string program = testing_support::RukcBinary();
  std::vector<char*> argv = {&program[0], const_cast<char*>("src"), const_cast<char*>("out.dat"),
                             const_cast<char*>("base.dat"), nullptr};
  for (int delay_ms : {1, 5, 20, 50, 100, 200, 400}) {
    Write(dir, "out.dat", "OLD\r\n");
    pid_t child = fork();
    if (child == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      if (chdir(dir.c_str()) != 0) _exit(126);
      execv(argv[0], argv.data());
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::map<std::string, std::string> after = testing_support::Snapshot(dir);
    EXPECT_TRUE(after == old || after == before || after == done)
        << "killed after " << delay_ms << " ms";
    fs::remove(dir + "/out.dat");
  }
}
#endif

}  // namespace
