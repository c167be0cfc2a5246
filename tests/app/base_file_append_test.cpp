#include "app/base_file_append.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "platform/staged_file.h"
#include "test_support.h"

using testing_support::EntryNames;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// The generated part is written as a run writes it, in text mode; a lone
// CR passes as it is.
const char kGenerated[] = "GEN\nx\ry\n";
const char kGeneratedOnDisk[] = "GEN\r\nx\ry\r\n";

// Writes the generated keywords to `keyword_file`, appends `base_file` and
// puts the result in place; the append's result.
bool AppendAndCommit(const std::string& keyword_file, const std::string& base_file) {
  std::string err;
  std::unique_ptr<platform::StagedFile> out = platform::StagedFile::Create(keyword_file, &err);
  EXPECT_NE(out, nullptr) << err;
  if (out == nullptr) return false;
  out->Write(kGenerated);
  std::fflush(stderr);
  testing::internal::CaptureStderr();
  bool appended = AppendBaseFile(out.get(), base_file);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.empty(), appended) << said;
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
    TempDir dir;
    WriteFile(dir.Join("base.dat"), c.base);
    EXPECT_TRUE(AppendAndCommit(dir.Join("out.dat"), dir.Join("base.dat"))) << c.what;
    EXPECT_EQ(ReadFile(dir.Join("out.dat")), kGeneratedOnDisk + c.appended) << c.what;
    EXPECT_EQ(EntryNames(dir.path()), (std::set<std::string>{"out.dat", "base.dat"})) << c.what;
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
  EXPECT_TRUE(AppendAndCommit(relative + "\\out.dat", out.Join("base.dat")));
  std::filesystem::current_path(saved);
  EXPECT_EQ(ReadFile(out.Join("out.dat")), std::string(kGeneratedOnDisk) + "BASE\r\n");
  EXPECT_EQ(ReadFile(work.Join("Temp1.txt")), "the user's own file\r\n");
  EXPECT_EQ(EntryNames(work.path()), std::set<std::string>{"Temp1.txt"});
  EXPECT_EQ(EntryNames(out.path()), (std::set<std::string>{"out.dat", "base.dat"}));
}

TEST(AppendBaseFile, FailureIsSaidAndKeepsTheGeneratedKeywords) {
  TempDir dir;
  for (const std::string& base : {dir.Join("missing.dat"), dir.path() /* a directory */}) {
    EXPECT_FALSE(AppendAndCommit(dir.Join("out.dat"), base)) << base;
    EXPECT_EQ(ReadFile(dir.Join("out.dat")), kGeneratedOnDisk) << base;
    EXPECT_EQ(EntryNames(dir.path()), std::set<std::string>{"out.dat"}) << base;
  }
}
