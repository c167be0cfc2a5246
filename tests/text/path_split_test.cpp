#include "text/path_split.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* path;
  const char* drive;
  const char* directory;
  const char* name;
  const char* extension;
};

void ExpectSplits(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    PathParts parts = SplitPath(c->path);
    EXPECT_EQ(parts.drive, c->drive) << c->path;
    EXPECT_EQ(parts.directory, c->directory) << c->path;
    EXPECT_EQ(parts.name, c->name) << c->path;
    EXPECT_EQ(parts.extension, c->extension) << c->path;
  }
}

}  // namespace

TEST(SplitPath, WorksLikeTheRuntime) {
  const Case cases[] = {
      {"C:\\p\\proj\\a.cpp", "C:", "\\p\\proj\\", "a", ".cpp"},
      {"src/sub/b.tar.h", "", "src/sub/", "b.tar", ".h"},
      {"noext", "", "", "noext", ""},
      {"dir.d\\file", "", "dir.d\\", "file", ""},
      {".h", "", "", "", ".h"},
      {"D:x.h", "D:", "", "x", ".h"},
      {"a\\\x95\x5c.h", "", "a\\", "\x95\x5c", ".h"},
      {"\x95\x5c\\x", "", "\x95\x5c\\", "x", ""},
  };
  ExpectSplits(std::begin(cases), std::end(cases));
}

// A lead byte makes a pair only with a byte that may follow it; otherwise
// it is a byte of its own and the separator or dot after it counts.
TEST(SplitPath, LeadByteBeforeAByteThatCannotFollowItStandsAlone) {
  const Case cases[] = {
      // A lone lead byte before the dot.
      {"z\x95.h", "", "", "z\x95", ".h"},
      {"inc\\z\x95.h", "", "inc\\", "z\x95", ".h"},
      // UTF-8 names: the last byte before the dot is a lead byte of CP932.
      {"\xE3\x81\x82.h", "", "", "\xE3\x81\x82", ".h"},  // あ
      {"src/\xE8\xA8\xAD\xE5\xAE\x9A.h", "", "src/", "\xE8\xA8\xAD\xE5\xAE\x9A", ".h"},  // 設定
      {"\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.h", "", "", "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88",
       ".h"},  // テスト
      // A lone lead byte before a separator.
      {"a\x95/b.h", "", "a\x95/", "b", ".h"},
      {"a\xE0/b.h", "", "a\xE0/", "b", ".h"},
      // A lead byte at the end.
      {"dir\\x.h\x95", "", "dir\\", "x", ".h\x95"},
      // Valid pairs stay pairs: a 0x5C second byte is no separator, a
      // 0x2E after a pair is a dot.
      {"a\\\x83\x5c\\b.h", "", "a\\\x83\x5c\\", "b", ".h"},
      {"\x82\xA0\x82\xA2.hpp", "", "", "\x82\xA0\x82\xA2", ".hpp"},
  };
  ExpectSplits(std::begin(cases), std::end(cases));
}
