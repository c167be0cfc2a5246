#include "text/file_kind.h"

#include <gtest/gtest.h>

#include "text/path_split.h"

TEST(GetFileKind, ByTheLastExtension) {
  struct Case {
    const char* path;
    FileKind kind;
  } cases[] = {
      {"C:\\src\\FOO.H", FileKind::Header},
      {"X.CPP", FileKind::CSource},
      {"a.c", FileKind::CSource},
      {"page.HTM", FileKind::Other},
      {"a.tar.h", FileKind::Header},
      {"a.h.bak", FileKind::Other},
      {"x.hh", FileKind::Header},
      {"x.hpp", FileKind::Header},
      {"X.HXX", FileKind::Header},
      {"x.Hpp", FileKind::Header},
      {"config.win32.h", FileKind::Header},
      {".gen.h", FileKind::Header},
      {"a.hpp.bak", FileKind::Other},
      {"x.hhh", FileKind::Other},
      {"x.hp", FileKind::Other},
      {".h", FileKind::Header},
      {"dir\\build.old\\readme", FileKind::Other},
      {"dir/build.old/readme", FileKind::Other},
      {"src/a.h", FileKind::Header},
      {"p.cs", FileKind::Other},
      {"m.bas", FileKind::Other},
      {"README", FileKind::Other},
      {"a.", FileKind::Other},
      {"\"my file.h\"", FileKind::Other},  // a quoted project entry
      // The second byte of 表 (0x95 0x5C) is no separator.
      {"\x95\x5c.h", FileKind::Header},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetFileKind(c.path), c.kind) << c.path;
  }
}

TEST(MatchExtension, IgnoresCaseAndEmptyItems) {
  EXPECT_EQ(MatchExtension(".CPP", ".c,.cpp"), ".CPP");
  EXPECT_EQ(MatchExtension(".h", ",,.h,"), ".h");
  EXPECT_EQ(MatchExtension(".hh", ".h"), "");
  EXPECT_EQ(MatchExtension("", ".c,.cpp"), "");
}

TEST(SplitPath, WorksLikeTheRuntime) {
  struct Case {
    const char* path;
    const char* drive;
    const char* directory;
    const char* name;
    const char* extension;
  } cases[] = {
      {"C:\\p\\proj\\a.cpp", "C:", "\\p\\proj\\", "a", ".cpp"},
      {"src/sub/b.tar.h", "", "src/sub/", "b.tar", ".h"},
      {"noext", "", "", "noext", ""},
      {"dir.d\\file", "", "dir.d\\", "file", ""},
      {".h", "", "", "", ".h"},
      {"D:x.h", "D:", "", "x", ".h"},
      {"a\\\x95\x5c.h", "", "a\\", "\x95\x5c", ".h"},
      {"\x95\x5c\\x", "", "\x95\x5c\\", "x", ""},
  };
  for (const Case& c : cases) {
    PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.drive, c.drive) << c.path;
    EXPECT_EQ(parts.directory, c.directory) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
    EXPECT_EQ(parts.extension, c.extension) << c.path;
  }
}
