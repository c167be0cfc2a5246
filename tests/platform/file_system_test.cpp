// platform/file_system.h: enumeration order, file names in code page 932,
// the walk's directory identities, file identity and kinds.
#include "platform/host_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "discovery/directory_scan.h"
#include "text/file_kind.h"
#include "platform/file.h"
#include "test_support.h"
#include "text/ascii_case.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// The walk over the host's files, the paths it found in `paths`.
bool Scan(const std::string& dir, const std::string& extensions, WordList* paths) {
  return ScanDirectory(platform::HostFileSystem(), dir, extensions,
                       [paths](std::vector<SourcePath>* found) {
                         for (const SourcePath& source : *found) paths->push_back(source.path);
                       });
}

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
  EXPECT_TRUE(Scan(tree.path(), "h", &found));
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
  EXPECT_TRUE(Scan(tree, "c,cpp,h,hh", &found));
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
  EXPECT_TRUE(platform::FindEntries(dir.path() + "\\*.vcproj", &entries));
  EXPECT_TRUE(entries.empty());
  std::string err;
  EXPECT_FALSE(platform::FindEntries(dir.Join("missing") + "\\*.dsp", &entries, nullptr, &err));
  EXPECT_NE(err, "");
}

TEST(IsSameFile, ByPathOrByIdentity) {
  TempDir dir;
  const std::string d = dir.path();
  WriteFile(dir.Join("base.dat"), "BASE");
  WriteFile(dir.Join("other.dat"), "OTHER");
  EXPECT_TRUE(platform::IsSameFile(d + "\\base.dat", d + "\\base.dat"));
  EXPECT_TRUE(platform::IsSameFile(d + "\\new.dat", d + "\\new.dat"));  // neither exists yet
  EXPECT_FALSE(platform::IsSameFile(d + "\\other.dat", d + "\\base.dat"));
  EXPECT_FALSE(platform::IsSameFile(d + "\\new.dat", d + "\\base.dat"));
  WriteFile(dir.Join("sub/keep"), "");
  EXPECT_TRUE(platform::IsSameFile(d + "\\sub\\..\\base.dat", d + "\\base.dat"));
#if !defined(_WIN32)
  // The base is read through a case lookup: base.dat is what BASE.DAT
  // would read, and the keyword file's own name.
  EXPECT_TRUE(platform::IsSameFile(d + "\\base.dat", d + "\\BASE.DAT"));
  // ... but a keyword file in other case is a new file of its own.
  EXPECT_FALSE(platform::IsSameFile(d + "\\BASE.DAT", d + "\\base.dat"));
  std::filesystem::create_hard_link(dir.Join("base.dat"), dir.Join("hard.dat"));
  EXPECT_TRUE(platform::IsSameFile(d + "/hard.dat", d + "/base.dat"));
  // A base that is a link to the keyword file is read from it.
  std::filesystem::create_symlink(dir.Join("other.dat"), dir.Join("to_other.dat"));
  EXPECT_TRUE(platform::IsSameFile(d + "/other.dat", d + "/to_other.dat"));
  // A keyword file that is a link has its target replaced: that is the file.
  EXPECT_TRUE(platform::IsSameFile(d + "/to_other.dat", d + "/other.dat"));
  // A path longer than the system takes whole still leads to its file.
  std::string long_way;
  for (int i = 0; i < 2100; ++i) long_way += "./";
  std::string save = std::filesystem::current_path().string();
  std::filesystem::current_path(d);
  EXPECT_TRUE(platform::IsSameFile("base.dat", long_way + "base.dat"));
  EXPECT_TRUE(platform::IsSameFile("base.dat", long_way + "sub/../base.dat"));
  EXPECT_FALSE(platform::IsSameFile("other.dat", long_way + "base.dat"));
  EXPECT_FALSE(platform::IsSameFile("other.dat", long_way + "missing.dat"));
  std::filesystem::current_path(save);
#endif
}

TEST(IsSpecialFile, NeitherARegularFileNorAFolder) {
  TempDir dir;
  WriteFile(dir.Join("file.h"), "");
  WriteFile(dir.Join("sub/keep"), "");
  EXPECT_FALSE(platform::IsSpecialFile(dir.Join("file.h")));
  EXPECT_FALSE(platform::IsSpecialFile(dir.Join("sub")));
  EXPECT_FALSE(platform::IsSpecialFile(dir.Join("missing.h")));
#if !defined(_WIN32)
  ASSERT_EQ(mkfifo(dir.Join("fifo.h").c_str(), 0600), 0);
  EXPECT_TRUE(platform::IsSpecialFile(dir.Join("fifo.h")));
  std::filesystem::create_symlink("fifo.h", dir.Join("link.h"));
  EXPECT_TRUE(platform::IsSpecialFile(dir.Join("link.h")));
#endif
}

TEST(FileSizeOf, RegularFilesAsAReadingFindsThem) {
  TempDir dir;
  const std::string d = dir.path();
  WriteFile(dir.Join("sub/five.h"), "12345");
  EXPECT_EQ(platform::FileSizeOf(d + "\\sub\\five.h"), 5u);
  EXPECT_EQ(platform::FileSizeOf(d + "\\SUB\\FIVE.H"), 5u);  // any case, as a reading
  EXPECT_EQ(platform::FileSizeOf(d + "\\sub"), 0u);           // a directory
  EXPECT_EQ(platform::FileSizeOf(d + "\\missing.h"), 0u);
}

TEST(FindEntries, AWalkEntersEachDirectoryOnce_PosixOnly) {
#if defined(_WIN32)
  GTEST_SKIP() << "directory links";
#else
  // A lattice: each level links twice to the next, 2^12 paths to the last.
  TempDir dir;
  const int levels = 12;
  for (int i = 0; i < levels; ++i) {
    std::string level = dir.Join("d" + std::to_string(i));
    WriteFile(level + "/x" + std::to_string(i) + ".h", "");
    if (i + 1 < levels) {
      std::filesystem::create_directory_symlink(dir.Join("d" + std::to_string(i + 1)), level + "/a");
      std::filesystem::create_directory_symlink(dir.Join("d" + std::to_string(i + 1)), level + "/b");
    }
  }
  std::filesystem::create_directory_symlink(dir.path(), dir.Join("d0/up"));
  WordList paths;
  ASSERT_TRUE(Scan(dir.Join("d0"), "h", &paths));
  // Each header once, by the first path that leads to it: "a" all the way
  // down, then back up; d0's own header comes after its folders.
  ASSERT_EQ(paths.size(), static_cast<std::size_t>(levels));
  std::string down = dir.Join("d0");
  for (int i = 1; i < levels; ++i) down += "\\a";
  EXPECT_EQ(paths[0], down + "\\x11.h");
  EXPECT_EQ(paths[10], dir.Join("d0") + "\\a\\x1.h");
  EXPECT_EQ(paths[11], dir.Join("d0") + "\\x0.h");

  // Without a walk every listing stands alone.
  std::vector<platform::DirEntry> entries;
  platform::DirectoryWalk walk;
  EXPECT_TRUE(platform::FindEntries(dir.Join("d1") + "\\*.*", &entries, &walk));
  EXPECT_TRUE(platform::FindEntries(dir.Join("d0") + "\\a\\*.*", &entries, &walk));
  EXPECT_TRUE(entries.empty());
  EXPECT_TRUE(platform::FindEntries(dir.Join("d0") + "\\a\\*.*", &entries));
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

TEST(ExactNativePath, MapsSeparatorsWithoutCaseLookup_PosixOnly) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows reads the path as Shift_JIS itself";
#else
  TempDir dir;
  WriteFile(dir.Join("Out/usertype.dat"), "");
  WriteFile(dir.Join("\x95\x5c/keep"), "");  // a folder 表
  WriteFile(dir.Join("sub/keep"), "");
  std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const struct {
    std::string core;
    std::string native;
  } cases[] = {
      {"out\\USERTYPE.DAT", "out/USERTYPE.DAT"},
      {"Out\\usertype.dat", "Out/usertype.dat"},
      // 表.dat, bare and in a folder; kw.dat in the folder 表.
      {"\x95\x5c.dat", "\x95\x5c.dat"},
      {"sub\\\x95\x5c.dat", "sub/\x95\x5c.dat"},
      {"\x95\x5c\\kw.dat", "\x95\x5c/kw.dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ExactNativePath(c.core), c.native) << c.core;
  std::filesystem::current_path(saved);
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
