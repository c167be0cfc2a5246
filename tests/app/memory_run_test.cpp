// Whole runs, start-up included, on a file system in memory that fails
// where it is told: a header whose read fails halfway, whole or in blocks,
// a folder that cannot be listed, a keyword file whose write or commit
// fails. Each failure is said with its reason, and a failed run leaves the
// old keyword file as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "filled_message.h"
#include "memory_file_system.h"
#include "test_support.h"
#include "text/messages.h"

using testing_support::MemoryFileSystem;

namespace {

const char kOld[] = "OLD\r\n";

// A tree of three headers and an old keyword file.
void AddTree(MemoryFileSystem* files) {
  files->AddFile("src\\a.h", "#define FROM_A 1\n");
  files->AddFile("src\\sub\\b.h", "#define FROM_B 1\n#define FROM_B2 2\n");
  files->AddFile("src\\z.h", "#define FROM_Z 1\n");
  files->AddFile("out.dat", kOld);
}

// The progress lines of a run with these arguments.
std::string Echo(const std::vector<std::string>& arguments) {
  std::string echo = testing_support::StartUpLines();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    echo += std::to_string(i) + ":" + arguments[i] + "\n";
  }
  return echo;
}

struct Case {
  const char* what;
  std::function<void(MemoryFileSystem*)> fail;
  std::string keywords;  // the keyword file afterwards
  std::string said;      // standard error
  std::string out = "";  // standard output after the progress lines
};

}  // namespace

TEST(MemoryRun, FailuresAreSaidAndNothingIsLost) {
  // Past what is read whole: a header of this is read in blocks.
  std::string big;
  while (big.size() < 300 * 1024) big += "// filler\n";
  const Case cases[] = {
      {"nothing fails", [](MemoryFileSystem*) {}, "FROM_A\r\nFROM_B\r\nFROM_B2\r\nFROM_Z\r\n",
       SummaryLine(3, 0, 4, "out.dat")},
      {"a header whose read fails halfway",
       [](MemoryFileSystem* files) { files->FailReadAfter("src\\sub\\b.h", 20, "Input/output error"); },
       "FROM_A\r\nFROM_Z\r\n",
       FillMessage(kSourceFileNotRead, "src\\sub\\b.h", "Input/output error") + "\n" +
           SummaryLine(2, 0, 2, "out.dat")},
      {"a header read in blocks whose read fails halfway",
       [&big](MemoryFileSystem* files) {
         files->AddFile("src\\sub\\b.h", "#define FROM_B 1\n" + big + "\n#define LOST 1\n");
         files->FailReadAfter("src\\sub\\b.h", 200 * 1024, "Input/output error");
       },
       "FROM_A\r\nFROM_Z\r\n",
       FillMessage(kSourceFileNotRead, "src\\sub\\b.h", "Input/output error") + "\n" +
           SummaryLine(2, 0, 2, "out.dat")},
      {"a header that cannot be opened",
       [](MemoryFileSystem* files) { files->FailOpen("src\\a.h", "Permission denied"); },
       "FROM_B\r\nFROM_B2\r\nFROM_Z\r\n",
       FillMessage(kSourceFileNotRead, "src\\a.h", "Permission denied") + "\n" +
           SummaryLine(2, 0, 3, "out.dat")},
      {"a folder that cannot be listed",
       [](MemoryFileSystem* files) { files->FailListing("src\\sub", "Permission denied"); },
       "FROM_A\r\nFROM_Z\r\n",
       FillMessage(kFolderNotRead, "src\\sub", "Permission denied") + "\n" +
           SummaryLine(2, 0, 2, "out.dat")},
      {"the target that cannot be listed",
       [](MemoryFileSystem* files) { files->FailListing("src", "Permission denied"); }, kOld,
       FillMessage(kTargetDirectoryNotRead, "src", "Permission denied") + "\n"},
      {"a keyword file that cannot be made",
       [](MemoryFileSystem* files) { files->FailCreate("Read-only file system", 30); }, kOld,
       FillMessage(kKeywordFileNotCreated, "out.dat", "Read-only file system") + "\n"},
      {"a write that fails",
       [](MemoryFileSystem* files) { files->FailWriteAfter(10, "No space left on device"); }, kOld,
       FillMessage(kKeywordFileNotWritten, "out.dat", "No space left on device") + "\n"},
      {"a commit that fails",
       [](MemoryFileSystem* files) { files->FailCommit("Device or resource busy"); }, kOld,
       FillMessage(kKeywordFileNotMoved, "out.dat", "Device or resource busy") + "\n"},
  };
  const std::vector<std::string> arguments = {"rukc", "src", "out.dat"};
  for (const Case& c : cases) {
    MemoryFileSystem files;
    AddTree(&files);
    c.fail(&files);
    EXPECT_EQ(RunRukC(files, arguments), 0) << c.what;
    EXPECT_EQ(files.FileBytes("out.dat"), c.keywords) << c.what;
    EXPECT_EQ(files.err(), c.said) << c.what;
    EXPECT_EQ(files.out(), Echo(arguments) + c.out) << c.what;
    EXPECT_EQ(files.open_staged(), 0) << c.what;
  }
}

// The base keyword file whose read fails halfway: the keyword file holds
// the generated keywords alone, and the failure is said.
TEST(MemoryRun, BaseFileWhoseReadFailsHalfway) {
  MemoryFileSystem files;
  AddTree(&files);
  files.AddFile("base.dat", "BASE_ONE\r\nBASE_TWO\r\n");
  files.FailReadAfter("base.dat", 12, "Input/output error");
  EXPECT_EQ(RunRukC(files, {"rukc", "src", "out.dat", "base.dat"}), 0);
  EXPECT_EQ(files.FileBytes("out.dat"), "FROM_A\r\nFROM_B\r\nFROM_B2\r\nFROM_Z\r\n");
  EXPECT_EQ(files.err(), FillMessage(kBaseFileNotRead, "base.dat", "Input/output error") + "\n" +
                            SummaryLine(3, 0, 4, "out.dat"));
}
