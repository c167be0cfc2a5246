// platform/file_system.h: enumeration order, file names in code page 932,
// deletion and the one-step replacement of a file.
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "app/base_file_append.h"
#include "discovery/directory_scan.h"
#include "discovery/file_kind.h"
#include "platform/file.h"
#include "test_support.h"

#if defined(_WIN32)
#include <windows.h>
#undef ReplaceFile  // the platform layer's, not the Win32 macro
#endif

using testing_support::FileExists;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

#if defined(_WIN32)
// The walk as the system itself delivers the entries, told straight from
// FindFirstFileA: what the scan must reproduce.
void SystemWalk(const std::string& dir, const std::string& extension, WordList* paths) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((dir + "\\*.*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE) << dir;
  do {
    std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      SystemWalk(dir + "\\" + name, extension, paths);
    } else if (EqualsIgnoringAsciiCase(name.substr(name.size() - extension.size()), extension)) {
      paths->push_back(dir + "\\" + name);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}
#endif

}  // namespace

TEST(FindEntries, WalkFollowsTheSystemsOrderDepthFirst_WindowsOnly) {
#if !defined(_WIN32)
  GTEST_SKIP() << "the order of FindFirstFileA";
#else
  TempDir tree;
  // Created out of name order, so an order the walk made up itself shows.
  for (const char* file : {"m/z.h", "b.h", "Z.h", "m/A.h", "a/q/r.h", "a.h", "_.h", "a/1.h",
                           "M2/x.h", "~.h"}) {
    WriteFile(tree.Join(file), "");
  }
  WordList expected;
  SystemWalk(tree.path(), ".h", &expected);
  ASSERT_EQ(expected.size(), 10u);
  WordList found;
  EXPECT_TRUE(ScanDirectory(tree.path(), "h", &found));
  EXPECT_EQ(found, expected);

  // "." and ".." are left out; directories are marked.
  std::vector<platform::DirEntry> entries;
  ASSERT_TRUE(platform::FindEntries(tree.Join("a") + "\\*.*", &entries));
  ASSERT_EQ(entries.size(), 2u);
  for (const platform::DirEntry& entry : entries) {
    EXPECT_EQ(entry.is_directory, entry.name == "q") << entry.name;
  }
#endif
}

TEST(FindEntries, ShiftJisNameWithBackslashSecondByte_WindowsOnly) {
#if !defined(_WIN32)
  GTEST_SKIP() << "file names in code page 932";
#else
  if (GetACP() != 932) GTEST_SKIP() << "needs code page 932 (Wine: LC_ALL=ja_JP.UTF-8)";
  TempDir work;
  const std::string tree = work.path() + "\\src";
  const std::string kanji = "\x95\x5C";  // the kanji for "table": its second byte is "\"
  const std::string file = tree + "\\" + kanji + ".h";
  const std::string inner = tree + "\\" + kanji + "\\b.h";
  ASSERT_TRUE(CreateDirectoryA(tree.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((tree + "\\" + kanji).c_str(), nullptr));
  for (const auto& header : {std::make_pair(file, "#define HYOU 1\n"),
                             std::make_pair(inner, "#define INNER 2\n")}) {
    std::unique_ptr<platform::File> out = platform::File::Open(header.first, "wt");
    ASSERT_NE(out, nullptr) << header.first;
    EXPECT_TRUE(out->Write(header.second));
    EXPECT_TRUE(out->Close());
  }

  WordList found;
  EXPECT_TRUE(ScanDirectory(tree, "c,cpp,h,hh", &found));
  WordList sorted = found;
  std::sort(sorted.begin(), sorted.end());
  ASSERT_EQ(sorted, (WordList{file, inner}));
  for (const std::string& path : found) EXPECT_EQ(GetFileKind(path), FileKind::Header) << path;

  // The whole run reads both headers.
  testing_support::RunResult run =
      testing_support::Run(testing_support::RukcBinary(), {tree, "out.dat"}, work.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(ReadFile(work.Join("out.dat")),
            found[0] == file ? "HYOU\r\nINNER\r\n" : "INNER\r\nHYOU\r\n");
#endif
}

TEST(FindEntries, ExtensionPatternTakesRegularFilesOnly) {
  TempDir dir;
  WriteFile(dir.Join("x.dsp"), "");
  WriteFile(dir.Join("Y.DSP"), "");
  WriteFile(dir.Join("longer.dspx"), "");  // matches "*.dsp" by its short name on Windows
  WriteFile(dir.Join("folder.dsp/inner"), "");
  std::vector<platform::DirEntry> entries;
  ASSERT_TRUE(platform::FindEntries(dir.path() + "\\*.dsp", &entries));
  std::vector<std::string> names;
  for (const platform::DirEntry& entry : entries) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Y.DSP", "x.dsp"}));
  EXPECT_FALSE(platform::FindEntries(dir.path() + "\\*.vcproj", &entries));
}

TEST(RemoveFile, DeletesFilesOnly) {
  TempDir dir;
  WriteFile(dir.Join("out.dat"), "x");
  WriteFile(dir.Join("folder/keep"), "x");
  EXPECT_TRUE(platform::RemoveFile(dir.path() + "\\out.dat"));
  EXPECT_FALSE(FileExists(dir.Join("out.dat")));
  EXPECT_FALSE(platform::RemoveFile(dir.path() + "\\out.dat"));
  EXPECT_FALSE(platform::RemoveFile(dir.path() + "\\folder"));
  EXPECT_EQ(ReadFile(dir.Join("folder/keep")), "x");
}

TEST(ReplaceFile, TakesThePlaceOfTheOldFileInOneStep) {
  TempDir dir;
  WriteFile(dir.Join("Temp1.txt"), "NEW\r\n");
  WriteFile(dir.Join("USERTYPE.DAT"), "OLD\r\n");
  EXPECT_TRUE(platform::ReplaceFile(dir.path() + "\\Temp1.txt", dir.path() + "\\USERTYPE.DAT"));
  EXPECT_EQ(ReadFile(dir.Join("USERTYPE.DAT")), "NEW\r\n");
  EXPECT_FALSE(FileExists(dir.Join("Temp1.txt")));

  // A failed replacement leaves the old file as it was.
  EXPECT_FALSE(platform::ReplaceFile(dir.path() + "\\Temp1.txt", dir.path() + "\\USERTYPE.DAT"));
  EXPECT_EQ(ReadFile(dir.Join("USERTYPE.DAT")), "NEW\r\n");

  // Also into a file that does not exist yet.
  WriteFile(dir.Join("Temp1.txt"), "FIRST\r\n");
  EXPECT_TRUE(platform::ReplaceFile(dir.path() + "\\Temp1.txt", dir.path() + "\\fresh.dat"));
  EXPECT_EQ(ReadFile(dir.Join("fresh.dat")), "FIRST\r\n");
}

// Windows refuses to replace a file that another program holds open without
// sharing its deletion; the keyword file then keeps the generated keywords.
TEST(ReplaceFile, KeywordFileInUseStaysWhole_WindowsOnly) {
#if !defined(_WIN32)
  GTEST_SKIP() << "sharing modes of open files";
#else
  TempDir dir;
  WriteFile(dir.Join("USERTYPE.DAT"), "GEN\r\n");
  WriteFile(dir.Join("base.dat"), "BASE\r\n");
  HANDLE reader = CreateFileA((dir.path() + "\\USERTYPE.DAT").c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(AppendBaseFile(dir.path() + "\\USERTYPE.DAT", dir.path() + "\\base.dat"));
  CloseHandle(reader);
  EXPECT_EQ(ReadFile(dir.Join("USERTYPE.DAT")), "GEN\r\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"USERTYPE.DAT", "base.dat"}));  // no temporary left

  EXPECT_TRUE(AppendBaseFile(dir.path() + "\\USERTYPE.DAT", dir.path() + "\\base.dat"));
  EXPECT_EQ(ReadFile(dir.Join("USERTYPE.DAT")), "GEN\r\nBASE\r\n");
#endif
}

TEST(NativePath, ResolvesTheCaseOfMissingComponents_PosixOnly) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows finds paths in any case itself";
#else
  TempDir dir;
  WriteFile(dir.Join("Include/detail/PARTS.H"), "parts");
  WriteFile(dir.Join("src/a.h"), "");
  const std::string d = dir.path();
  const struct {
    std::string core;
    std::string native;
  } cases[] = {
      {d + "\\include\\Detail\\Parts.h", d + "/Include/detail/PARTS.H"},
      {d + "/INCLUDE/DETAIL/parts.h", d + "/Include/detail/PARTS.H"},
      {d + "\\Include\\detail\\PARTS.H", d + "/Include/detail/PARTS.H"},
      // The first missing component without a match ends the lookup.
      {d + "\\include\\none\\Parts.h", d + "/Include/none/Parts.h"},
      {d + "\\SRC\\..\\include\\x.h", d + "/src/../Include/x.h"},
      {d + "\\src\\", d + "/src/"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::NativePath(c.core), c.native) << c.core;

  // Opening goes through the same lookup.
  std::unique_ptr<platform::File> file =
      platform::File::Open(d + "\\include\\Detail\\Parts.h", "rt");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetChar(), 'p');
#endif
}

TEST(NativePath, RelativePathsAndTheFirstMatch_PosixOnly) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows finds paths in any case itself";
#else
  TempDir dir;
  WriteFile(dir.Join("Work/Proj/a.h"), "");
  WriteFile(dir.Join("b.h"), "upper");
  WriteFile(dir.Join("B.H"), "");
  std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  EXPECT_EQ(platform::NativePath("work\\proj\\A.h"), "Work/Proj/a.h");
  // Of two names that differ only in case, the first in enumeration order.
  EXPECT_EQ(platform::NativePath("b.H"), "B.H");
  // A second byte of a double-byte character is not a letter to fold:
  // 0x83 0x41 and 0x83 0x61 are different katakana.
  WriteFile(dir.Join("\x83\x41.h"), "");
  EXPECT_EQ(platform::NativePath("\x83\x61.h"), "\x83\x61.h");
  EXPECT_EQ(platform::NativePath("\x83\x41.H"), "\x83\x41.h");
  std::filesystem::current_path(saved);
#endif
}

TEST(NativePath, BackslashAfterALeadByte_PosixOnly) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows reads the path as Shift_JIS itself";
#else
  // 0x5C after 0x81..0x9F or 0xE0..0xFC: a second byte in a Shift_JIS name
  // (表 is 95 5C), a separator after a UTF-8 character (ト ends in 88).
  TempDir dir;
  const std::string d = dir.path();
  WriteFile(dir.Join("\x95\x5c/a.h"), "sjis");
  WriteFile(dir.Join("\xe3\x83\x88/b.h"), "utf8");
  const struct {
    std::string core;
    std::string native;
  } cases[] = {
      {d + "\\\x95\x5c\\a.h", d + "/\x95\x5c/a.h"},
      {d + "\\\xe3\x83\x88\\b.h", d + "/\xe3\x83\x88/b.h"},
      // A new file: the reading whose directory exists.
      {d + "\\\x95\x5c\\new.dat", d + "/\x95\x5c/new.dat"},
      {d + "\\\xe3\x83\x88\\new.dat", d + "/\xe3\x83\x88/new.dat"},
      // A new name in an existing directory only by the Shift_JIS reading.
      {d + "\\new\x95\\x.h", d + "/new\x95\\x.h"},
      // Neither reading names anything: every "\" is a separator.
      {d + "\\none\x95\\sub\\x.h", d + "/none\x95/sub/x.h"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::NativePath(c.core), c.native) << c.core;
#endif
}

TEST(FindEntries, TargetDirectoryWithOtherCase) {
  TempDir dir;
  WriteFile(dir.Join("Proj/App.DSP"), "");
  WriteFile(dir.Join("Proj/notes.txt"), "");
  std::vector<platform::DirEntry> entries;
  ASSERT_TRUE(platform::FindEntries(dir.path() + "\\proj\\*.dsp", &entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "App.DSP");
  EXPECT_TRUE(platform::FindEntries(dir.path() + "\\PROJ\\*.*", &entries));
  EXPECT_EQ(entries.size(), 2u);
}

TEST(CreateUniqueFile, NewFilesInTheGivenDirectory) {
  TempDir dir;
  std::string first, second;
  ASSERT_TRUE(platform::CreateUniqueFile(dir.path(), &first));
  ASSERT_TRUE(platform::CreateUniqueFile(dir.path() + "\\", &second));
  EXPECT_NE(first, second);
  for (const std::string& path : {first, second}) {
    EXPECT_EQ(std::filesystem::path(platform::NativePath(path)).parent_path(),
              std::filesystem::path(dir.path()));
    EXPECT_TRUE(testing_support::FileExists(platform::NativePath(path)));
    EXPECT_EQ(ReadFile(platform::NativePath(path)), "");
  }
  std::string none = "old";
  EXPECT_FALSE(platform::CreateUniqueFile(dir.Join("missing"), &none));
  EXPECT_EQ(none, "");
}
