#include "discovery/directory_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "test_support.h"
#include "text/word_list.h"

using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// A symbolic link to a directory; false where the system allows none.
bool LinkDirectory(const std::string& target, const std::string& link) {
#if defined(_WIN32)
  std::string native_link = link, native_target = target;
  std::replace(native_link.begin(), native_link.end(), '/', '\\');
  std::replace(native_target.begin(), native_target.end(), '/', '\\');
  // Wine reports success without making the link, so look for it.
  return CreateSymbolicLinkA(native_link.c_str(), native_target.c_str(),
                             SYMBOLIC_LINK_FLAG_DIRECTORY | 0x2 /* unprivileged */) != 0 &&
         GetFileAttributesA(native_link.c_str()) != INVALID_FILE_ATTRIBUTES;
#else
  std::error_code error;
  std::filesystem::create_directory_symlink(target, link, error);
  return !error;
#endif
}

// The walk over the host's files, the paths it found in `found`.
bool Scan(const std::string& directory, const std::string& extensions, WordList* found) {
  return ScanDirectory(platform::HostFileSystem(), directory, extensions,
                       [found](std::vector<SourcePath>* sources) {
                         for (const SourcePath& source : *sources) found->push_back(source.path);
                       });
}

// The walk over a new tree of the empty `files`, each path it found
// without the tree's own path before it.
WordList FoundAmong(const std::vector<std::string>& files, const std::string& extensions) {
  TempDir tree;
  for (const std::string& file : files) WriteFile(tree.Join(file), "");
  WordList found;
  EXPECT_TRUE(Scan(tree.path(), extensions, &found));
  WordList relative;
  for (const std::string& path : found) relative.push_back(path.substr(tree.path().size()));
  return relative;
}

}  // namespace

TEST(ScanDirectory, DepthFirstInNameOrder) {
  EXPECT_EQ(FoundAmong({"a.h", "sub/b.cpp", "sub/deeper/c.H", "z.c", "Y.hh", "README", ".h",
                        "inc.h/inner.h", "sub/notes.txt"},
                       "c,cpp,h,hh"),
            (WordList{"\\.h", "\\a.h", "\\inc.h\\inner.h", "\\sub\\b.cpp", "\\sub\\deeper\\c.H",
                      "\\Y.hh", "\\z.c"}));
}

// The extension is the text after the last dot of the name, in any case.
TEST(ScanDirectory, ExtensionAfterTheLastDot) {
  std::vector<std::string> files = {"a.b.h", "config.win32.h", "MainFrm.old.h", ".gen.h",
                                    "x.HPP", "y.hxx", "a.h.bak", "tar.h.gz", "z.old.cpp",
                                    "w.hpp.orig"};
#if !defined(_WIN32)
  // A name that ends in a dot has no extension. Windows drops a name's
  // trailing dots as it makes the file, so there the file would be "b.h".
  files.push_back("b.h.");
#endif
  EXPECT_EQ(FoundAmong(files, "c,cpp,h,hh,hpp,hxx"),
            (WordList{"\\.gen.h", "\\a.b.h", "\\config.win32.h", "\\MainFrm.old.h", "\\x.HPP",
                      "\\y.hxx", "\\z.old.cpp"}));
}

// Each file comes with the kind its name gives and the path the host opens
// it by, so the run need not look either up again.
TEST(ScanDirectory, GivesKindAndHostPath) {
  TempDir tree;
  WriteFile(tree.Join("sub/a.h"), "A");
  WriteFile(tree.Join("b.cpp"), "B");
  std::vector<SourcePath> found;
  EXPECT_TRUE(ScanDirectory(platform::HostFileSystem(), tree.path(), "cpp,h",
                            [&](std::vector<SourcePath>* sources) {
                              for (SourcePath& source : *sources) found.push_back(source);
                            }));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].kind, FileKind::CSource);
  EXPECT_EQ(found[1].kind, FileKind::Header);
  // A folder found by a look-up of its letter case: its files keep the
  // host's form, and open by it.
  EXPECT_TRUE(ScanDirectory(platform::HostFileSystem(), tree.path() + "\\SUB", "h",
                            [&](std::vector<SourcePath>* sources) {
                              for (SourcePath& source : *sources) found.push_back(source);
                            }));
  ASSERT_EQ(found.size(), 3u);
#if !defined(_WIN32)
  EXPECT_EQ(found[0].host_path, "");  // the plain mapping finds it
  EXPECT_EQ(found[2].host_path, tree.path() + "/sub/a.h");
#endif
  for (const SourcePath& source : found) {
    std::string err;
    auto file = platform::HostFileSystem().OpenInput(source.path, source.host_path, &err);
    ASSERT_NE(file, nullptr) << err;
    EXPECT_EQ(file->size(), 1u);
  }
}

// The paths come as they are found, in batches that keep the walk's order:
// a folder's files before each subdirectory are handed over before it.
TEST(ScanDirectory, HandsOverBatchesInOrder) {
  TempDir tree;
  for (const char* file : {"a.h", "b.h", "m/c.h", "m/d/d.h", "m/e.h", "x.h", "y.h"}) {
    WriteFile(tree.Join(file), "");
  }
  std::vector<WordList> batches;
  EXPECT_TRUE(ScanDirectory(platform::HostFileSystem(), tree.path(), "h",
                            [&](std::vector<SourcePath>* sources) {
                              batches.emplace_back();
                              for (const SourcePath& source : *sources) {
                                batches.back().push_back(source.path);
                              }
                              sources->clear();  // the walk is given back what it handed over
                            }));
  const std::string t = tree.path();
  EXPECT_EQ(batches, (std::vector<WordList>{{t + "\\a.h", t + "\\b.h"},
                                            {t + "\\m\\c.h"},
                                            {t + "\\m\\d\\d.h", t + "\\m\\e.h", t + "\\x.h",
                                             t + "\\y.h"}}));
}

TEST(ScanDirectory, NothingToFind) {
  TempDir tree;
  WriteFile(tree.Join("readme.txt"), "");
  WordList found = {"kept"};
  EXPECT_FALSE(Scan(tree.path(), "c,cpp,h,hh", &found));
  EXPECT_FALSE(Scan(tree.Join("missing"), "c,cpp,h,hh", &found));
  WriteFile(tree.Join("a.h"), "");
  EXPECT_FALSE(Scan(tree.path(), ",,", &found));  // no extension entry at all
  EXPECT_EQ(found, WordList{"kept"});
}

TEST(ScanDirectory, TrailingSeparatorDoublesIt) {
  TempDir tree;
  WriteFile(tree.Join("a.h"), "");
  WordList found;
  Scan(tree.path() + "\\", "h", &found);
  EXPECT_EQ(found, WordList{tree.path() + "\\\\a.h"});
}

TEST(ScanDirectory, EachDirectoryIsEnteredOnce) {
  TempDir tree;
  WriteFile(tree.Join("top/a.h"), "");
  if (!LinkDirectory(tree.Join("top"), tree.Join("top/loop")) ||
      !LinkDirectory(tree.Join("top"), tree.Join("other"))) {
    GTEST_SKIP() << "no directory links here";
  }
  WordList found;
  Scan(tree.path(), "h", &found);
  // "other" leads into top first; neither the link back inside nor top
  // itself is entered again, so a.h is listed once.
  EXPECT_EQ(found, WordList{tree.path() + "\\other\\a.h"});
}

TEST(ScanDirectory, TargetTextIgnoresCase) {
  TempDir tree;
  WriteFile(tree.Join("Proj/Inc/a.h"), "");
  WordList found;
  Scan(tree.path() + "\\proj\\INC", "h", &found);
  EXPECT_EQ(found, WordList{tree.path() + "\\proj\\INC\\a.h"});
}
