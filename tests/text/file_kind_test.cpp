#include "text/file_kind.h"

#include <gtest/gtest.h>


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
