#include "app/base_file_append.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "test_support.h"

using testing_support::FileExists;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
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
    // The generated part is copied byte for byte, a lone CR included.
    const std::string generated = "GEN\r\nx\ry\r\n";
    WriteFile(dir.Join("out.dat"), generated);
    WriteFile(dir.Join("base.dat"), c.base);
    EXPECT_TRUE(AppendBaseFile(dir.Join("out.dat"), dir.Join("base.dat"))) << c.what;
    EXPECT_EQ(ReadFile(dir.Join("out.dat")), generated + c.appended) << c.what;
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"out.dat", "base.dat"})) << c.what;
  }
}

TEST(AppendBaseFile, LeavesTheWorkingDirectoryAlone) {
  TempDir work, out;
  WriteFile(work.Join("Temp1.txt"), "the user's own file\r\n");
  WriteFile(out.Join("out.dat"), "GEN\r\n");
  WriteFile(out.Join("base.dat"), "BASE\r\n");
  std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(work.path());
  // The keyword file named relative to the working directory and with "\".
  std::string relative = std::filesystem::relative(out.path(), work.path()).string();
  EXPECT_TRUE(AppendBaseFile(relative + "\\out.dat", out.Join("base.dat")));
  std::filesystem::current_path(saved);
  EXPECT_EQ(ReadFile(out.Join("out.dat")), "GEN\r\nBASE\r\n");
  EXPECT_EQ(ReadFile(work.Join("Temp1.txt")), "the user's own file\r\n");
  EXPECT_EQ(Names(work.path()), std::set<std::string>{"Temp1.txt"});
  EXPECT_EQ(Names(out.path()), (std::set<std::string>{"out.dat", "base.dat"}));
}

TEST(AppendBaseFile, FailureKeepsTheGeneratedKeywords) {
  TempDir dir;
  WriteFile(dir.Join("out.dat"), "GEN\r\n");
  EXPECT_FALSE(AppendBaseFile(dir.Join("out.dat"), dir.Join("missing.dat")));
  EXPECT_FALSE(AppendBaseFile(dir.Join("out.dat"), dir.path()));  // a directory
  EXPECT_EQ(ReadFile(dir.Join("out.dat")), "GEN\r\n");
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"out.dat"});

  WriteFile(dir.Join("base.dat"), "BASE\r\n");
  EXPECT_FALSE(AppendBaseFile(dir.Join("gone.dat"), dir.Join("base.dat")));
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"out.dat", "base.dat"}));
}

TEST(AppendBaseFile, ResultKeepsTheUsualPermissions) {
  TempDir dir;
  WriteFile(dir.Join("out.dat"), "GEN\r\n");
  WriteFile(dir.Join("base.dat"), "BASE\r\n");
  auto before = std::filesystem::status(dir.Join("out.dat")).permissions();
  ASSERT_TRUE(AppendBaseFile(dir.Join("out.dat"), dir.Join("base.dat")));
  EXPECT_EQ(std::filesystem::status(dir.Join("out.dat")).permissions(), before);
}

TEST(CopyFileBytes, EveryByte) {
  TempDir dir;
  std::string bytes("a\r\nb\x1A\0\xFF\n", 8);
  WriteFile(dir.Join("src"), bytes);
  WriteFile(dir.Join("dst"), "old content that is longer");
  EXPECT_TRUE(CopyFileBytes(dir.Join("src"), dir.Join("dst")));
  EXPECT_EQ(ReadFile(dir.Join("dst")), bytes);
  EXPECT_FALSE(CopyFileBytes(dir.Join("missing"), dir.Join("dst2")));
  EXPECT_FALSE(FileExists(dir.Join("dst2")));
  EXPECT_FALSE(CopyFileBytes(dir.Join("src"), dir.Join("no/such/dir")));
}
