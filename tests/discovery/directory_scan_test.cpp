#include "discovery/directory_scan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

using testing_support::TempDir;
using testing_support::WriteFile;

TEST(ScanDirectory, DepthFirstInNameOrder) {
  TempDir tree;
  for (const char* file : {"a.h", "sub/b.cpp", "sub/deeper/c.H", "z.c", "Y.hh", "a.b.h",
                           "README", ".h", "inc.h/inner.h", "sub/notes.txt"}) {
    WriteFile(tree.Join(file), "");
  }
  WordList found;
  EXPECT_TRUE(ScanDirectory(tree.path(), "c,cpp,h,hh", &found));
  const std::string t = tree.path();
  EXPECT_EQ(found, (WordList{t + "\\.h", t + "\\a.h", t + "\\inc.h\\inner.h",
                             t + "\\sub\\b.cpp", t + "\\sub\\deeper\\c.H", t + "\\Y.hh",
                             t + "\\z.c"}));
}

TEST(ScanDirectory, NothingToFind) {
  TempDir tree;
  WriteFile(tree.Join("readme.txt"), "");
  WordList found = {"kept"};
  EXPECT_FALSE(ScanDirectory(tree.path(), "c,cpp,h,hh", &found));
  EXPECT_FALSE(ScanDirectory(tree.Join("missing"), "c,cpp,h,hh", &found));
  WriteFile(tree.Join("a.h"), "");
  EXPECT_FALSE(ScanDirectory(tree.path(), ",,", &found));  // no extension entry at all
  EXPECT_EQ(found, WordList{"kept"});
}

TEST(ScanDirectory, TrailingSeparatorDoublesIt) {
  TempDir tree;
  WriteFile(tree.Join("a.h"), "");
  WordList found;
  ScanDirectory(tree.path() + "\\", "h", &found);
  EXPECT_EQ(found, WordList{tree.path() + "\\\\a.h"});
}

#if !defined(_WIN32)
TEST(ScanDirectory, LinkLoopIsNotEnteredAgain_PosixOnly) {
  TempDir tree;
  WriteFile(tree.Join("top/a.h"), "");
  std::filesystem::create_directory_symlink(tree.Join("top"), tree.Join("top/loop"));
  std::filesystem::create_directory_symlink(tree.Join("top"), tree.Join("other"));
  WordList found;
  ScanDirectory(tree.path(), "h", &found);
  // "other" leads into top once; inside, the link back to top is left out.
  EXPECT_EQ(found, (WordList{tree.path() + "\\other\\a.h", tree.path() + "\\top\\a.h"}));
}

TEST(ScanDirectory, TargetTextIgnoresCase_PosixOnly) {
  TempDir tree;
  WriteFile(tree.Join("Proj/Inc/a.h"), "");
  WordList found;
  ScanDirectory(tree.path() + "\\proj\\INC", "h", &found);
  EXPECT_EQ(found, WordList{tree.path() + "\\proj\\INC\\a.h"});
}
#endif
