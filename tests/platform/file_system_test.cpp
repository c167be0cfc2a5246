#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file.h"
#include "test_support.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

#if !defined(_WIN32)
TEST(NativePath, ResolvesTheCaseOfMissingComponents) {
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
}

TEST(NativePath, RelativePathsAndTheFirstMatch) {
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
#endif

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
