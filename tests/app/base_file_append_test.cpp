#include "app/base_file_append.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "filled_message.h"
#include "memory_file_system.h"
#include "platform/file_system.h"
#include "test_support.h"
#include "text/messages.h"

using testing_support::EntryNames;
using testing_support::MemoryFileSystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// The generated part is written as a run writes it, in text mode; a lone
// CR passes as it is.
const char kGenerated[] = "GEN\nx\ry\n";
const char kGeneratedOnDisk[] = "GEN\r\nx\ry\r\n";

// Writes the generated keywords to `keyword_file`, appends `base_file` and
// puts the result in place, all through `files`; the append's result.
bool AppendAndCommit(platform::FileSystem& files, const std::string& keyword_file,
                     const std::string& base_file) {
  std::string err;
  unsigned long code = 0;
  std::unique_ptr<platform::StagedOutput> out = files.CreateStaged(keyword_file, &err, &code);
  EXPECT_NE(out, nullptr) << err;
  if (out == nullptr) return false;
  out->Write(kGenerated);
  bool appended = AppendBaseFile(files, out.get(), base_file);
  EXPECT_TRUE(out->Close(&err)) << err;
  EXPECT_TRUE(out->Commit(&err)) << err;
  return appended;
}

}  // namespace

TEST(AppendBaseFile, DropsCommentsWithTheirLineEnds) {
  const struct {
    const char* what;
    std::string base;
    std::string appended;  // what follows the generated keywords
  } cases[] = {
      {"comment lines add nothing", "// hand-written keywords\r\n//\r\n", ""},
      {"keyword, blank, comment: the next line joins", "KEEP //note\r\nNEXT\r\n", "KEEP NEXT\r\n"},
      {"a slash inside a keyword cuts it", "ab/cd\r\nEF\r\n", "abEF\r\n"},
      {"a comment on the last line drops the rest", "A\r\nB // no line end", "A\r\nB "},
      {"an empty base file", "", ""},
      {"repeats are kept", "GEN\r\nGEN\r\n", "GEN\r\nGEN\r\n"},
      {"line ends are written as CR LF", "A\nB\n", "A\r\nB\r\n"},
      {"double-byte keywords pass whole", "\x83\x41\x83\x43\r\n", "\x83\x41\x83\x43\r\n"},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.AddFile("base.dat", c.base);
    EXPECT_TRUE(AppendAndCommit(files, "out.dat", "base.dat")) << c.what;
    EXPECT_EQ(files.FileBytes("out.dat"), kGeneratedOnDisk + c.appended) << c.what;
    EXPECT_EQ(files.err(), "") << c.what;
  }
}

TEST(AppendBaseFile, LeavesTheWorkingDirectoryAlone) {
  TempDir work, out;
  WriteFile(work.Join("Temp1.txt"), "the user's own file\r\n");
  WriteFile(out.Join("base.dat"), "BASE\r\n");
  std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(work.path());
  // The keyword file named relative to the working directory and with "\".
  std::string relative = std::filesystem::relative(out.path(), work.path()).string();
  EXPECT_TRUE(AppendAndCommit(platform::HostFileSystem(), relative + "\\out.dat",
                              out.Join("base.dat")));
  std::filesystem::current_path(saved);
  EXPECT_EQ(ReadFile(out.Join("out.dat")), std::string(kGeneratedOnDisk) + "BASE\r\n");
  EXPECT_EQ(ReadFile(work.Join("Temp1.txt")), "the user's own file\r\n");
  EXPECT_EQ(EntryNames(work.path()), std::set<std::string>{"Temp1.txt"});
  EXPECT_EQ(EntryNames(out.path()), (std::set<std::string>{"out.dat", "base.dat"}));
}

// A base that cannot be opened, one that is no file, and one whose read
// fails halfway: said with the reason, and the keyword file holds the
// generated keywords alone (half a base is no base).
TEST(AppendBaseFile, FailureIsSaidAndKeepsTheGeneratedKeywords) {
  const struct {
    const char* what;
    std::function<void(MemoryFileSystem*)> set_up;
    std::string said;
  } cases[] = {
      {"missing", [](MemoryFileSystem*) {},
       FillMessage(kBaseFileNotRead, "base.dat", "No such file or directory")},
      {"a folder", [](MemoryFileSystem* files) { files->AddFolder("base.dat"); },
       FillMessage(kBaseFileNotRead, "base.dat", "Is a directory")},
      {"a device", [](MemoryFileSystem* files) { files->AddSpecial("base.dat"); },
       FillMessage(kBaseFileNotRegular, "base.dat")},
      {"refused", [](MemoryFileSystem* files) {
         files->AddFile("base.dat", "BASE\r\n");
         files->FailOpen("base.dat", "Permission denied");
       },
       FillMessage(kBaseFileNotRead, "base.dat", "Permission denied")},
      {"a read that fails halfway", [](MemoryFileSystem* files) {
         files->AddFile("base.dat", "ONE\r\nTWO\r\nTHREE\r\n");
         files->FailReadAfter("base.dat", 7, "Input/output error");
       },
       FillMessage(kBaseFileNotRead, "base.dat", "Input/output error")},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    c.set_up(&files);
    EXPECT_FALSE(AppendAndCommit(files, "out.dat", "base.dat")) << c.what;
    EXPECT_EQ(files.FileBytes("out.dat"), kGeneratedOnDisk) << c.what;
    EXPECT_EQ(files.err(), c.said + "\n") << c.what;
  }
}
