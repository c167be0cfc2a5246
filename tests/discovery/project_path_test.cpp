#include "discovery/project_path.h"

#include <gtest/gtest.h>

TEST(ProjectEntryPath, BuildsPathsFromTheProjectDirectory) {
  const struct {
    const char* directory;
    const char* value;
    const char* expected;
  } cases[] = {
      {"C:\\p\\proj", ".\\src\\a.cpp", "C:\\p\\proj\\src\\a.cpp"},
      {"C:\\p\\proj", "..\\common\\b.h", "C:\\p\\common\\b.h"},
      {"C:\\p\\proj", "D:\\lib\\c.h", "D:\\lib\\c.h"},
      {"C:\\p\\proj", "\\\\server\\share\\d.h", "\\\\server\\share\\d.h"},
      {"C:\\p\\proj", "/usr/include/e.h", "/usr/include/e.h"},
      // A single name lies in the working directory: "..\\" leads beside
      // it, as from "./proj".
      {"proj", "..\\outside\\o.h", ".\\outside\\o.h"},
      {"./proj", "..\\outside\\o.h", ".\\outside\\o.h"},
      {"proj/", "../b.h", "./b.h"},
      {"proj", "..\\..\\b.h", ".\\..\\b.h"},
      {"proj", ".\\b.h", "proj\\b.h"},
      {"proj", "./b.h", "proj/b.h"},
      // A step is kept, not cut away; a drive has no parent.
      {".", "..\\b.h", ".\\..\\b.h"},
      {"work/..", "..\\b.h", "work/..\\..\\b.h"},
      {"C:\\", "..\\b.h", "C:\\\\b.h"},
      // Any other leading dot is part of a name.
      {"proj", ".gen\\g.h", "proj\\.gen\\g.h"},
      {"proj", "..gen\\g.h", "proj\\..gen\\g.h"},
      {"proj", ".h", "proj\\.h"},
      // A directory typed on POSIX.
      {"work/proj", "..\\common\\b.h", "work\\common\\b.h"},
      {"work/proj/", "..\\common\\b.h", "work\\common\\b.h"},
      {"/abs/proj", "..\\b.h", "/abs\\b.h"},
      {"/proj", "..\\b.h", "\\b.h"},
      {"C:\\p\\proj\\", "..\\b.h", "C:\\p\\b.h"},
      // The second byte of a double-byte character is not a separator:
      // 0x95 0x5C is one character.
      {"C:\\p\\\x95\x5C", "..\\b.h", "C:\\p\\b.h"},
      // A lead byte before a separator stands alone: "work/設定/proj",
      // "z\x95/proj".
      {"work/\xE8\xA8\xAD\xE5\xAE\x9A/proj", "..\\b.h", "work/\xE8\xA8\xAD\xE5\xAE\x9A\\b.h"},
      {"z\x95/proj", "..\\b.h", "z\x95\\b.h"},
      {"w/z\x95", "..\\b.h", "w\\b.h"},
      // Bare relative entries are joined to the project directory.
      {"C:\\p\\proj", "src\\a.h", "C:\\p\\proj\\src\\a.h"},
      {"C:\\p\\proj", "$(SolutionDir)x.h", "C:\\p\\proj\\$(SolutionDir)x.h"},
      {"C:\\p\\proj", "\".\\a b.h\"", "C:\\p\\proj\\\".\\a b.h\""},
      {"C:\\p\\proj", "", "C:\\p\\proj\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProjectEntryPath(c.directory, c.value), c.expected)
        << c.directory << " + " << c.value;
  }
}

TEST(IsAbsolutePathText, DriveOrLeadingSeparator) {
  EXPECT_TRUE(IsAbsolutePathText("C:\\x.h"));
  EXPECT_TRUE(IsAbsolutePathText("c:x.h"));
  EXPECT_TRUE(IsAbsolutePathText("\\x.h"));
  EXPECT_TRUE(IsAbsolutePathText("/x.h"));
  EXPECT_FALSE(IsAbsolutePathText("x.h"));
  EXPECT_FALSE(IsAbsolutePathText("1:x.h"));
  EXPECT_FALSE(IsAbsolutePathText(""));
}

TEST(FolderOfPath, TheTextBeforeTheLastSeparator) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {
      {"work/App/App.dsp", "work/App"},
      {"C:\\p\\All.sln", "C:\\p"},
      {"App.vcxproj", "."},
      {"/All.sln", "/"},
      {"C:\\All.sln", "C:\\"},
      {"C:All.sln", "C:"},
      {"a\\\x95\x5c.dsp", "a"},                 // a 0x5C second byte is no separator
      {"\xE8\xA8\xAD\xE5\xAE\x9A/x.dsp", "\xE8\xA8\xAD\xE5\xAE\x9A"},  // 設定/x.dsp
  };
  for (const auto& c : cases) EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
}

TEST(PathIdentityText, OneTextForThePathsOfOneFile) {
  const struct {
    const char* a;
    const char* b;
  } same[] = {
      {"s\\a\\..\\Common\\Shared.h", "s\\b\\..\\common\\SHARED.H"},
      {"s/a/./x.h", "s\\a\\x.h"},
      {".\\x.h", "x.h"},
      {"C:\\p\\x.h", "c:/p//x.h"},
      {"..\\..\\x.h", "../../x.h"},
  };
  for (const auto& c : same) EXPECT_EQ(PathIdentityText(c.a), PathIdentityText(c.b)) << c.a;
  const struct {
    const char* a;
    const char* b;
  } different[] = {
      {"a\\x.h", "b\\x.h"},
      {"..\\x.h", "x.h"},
      {"\\x.h", "x.h"},
      {"C:\\x.h", "D:\\x.h"},
      // The second byte of a pair is not a letter to fold.
      {"\x83\x41.h", "\x83\x61.h"},
  };
  for (const auto& c : different) EXPECT_NE(PathIdentityText(c.a), PathIdentityText(c.b)) << c.a;
}
