#include "text/literal_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/char_tests.h"
#include "text/shift_jis.h"

TEST(BracketBalance, CountsOnlyPlainBrackets) {
  struct Case {
    const char* text;
    int braces;
  } cases[] = {
      {"{ \"}\" '{' }", 0},
      {"f() {", 1},
      {"} }", -2},
      {"", 0},
      {"x = '\\'' { ", 1},            // escaped quote inside a character literal
      {"\"a\\\"{\" }", -1},           // escaped quote inside a string
      {"\x81{ {", 1},                 // 0x81 0x7B is one double-byte character
      {"\\{ {", 1},                   // an escaped brace does not count
      {"\"never closed {", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BraceBalance(c.text), c.braces) << c.text;
  EXPECT_EQ(BracketBalance("f(a, (b)", '(', ')'), 1);
  EXPECT_EQ(BracketBalance("a[1][", '[', ']'), 1);
}

// CountBrackets gives in one pass what BracketBalance gives for each pair.
TEST(CountBrackets, EqualsEachPairCountedAlone) {
  using std::string_view_literals::operator""sv;
  const std::string_view texts[] = {
      "{", "}", "(", ")", "[", "]", "x", "", "f(a[1]) { g(); }", "\"(\" [", "'}' )",
      "\x81{ (", "\\( ]", "a\0{"sv, "\"open ( [ {", "((([[{", "]}))",
  };
  for (std::string_view text : texts) {
    BracketCounts counts = CountBrackets(text);
    EXPECT_EQ(counts.braces, BraceBalance(text)) << text;
    EXPECT_EQ(counts.parens, BracketBalance(text, '(', ')')) << text;
    EXPECT_EQ(counts.brackets, BracketBalance(text, '[', ']')) << text;
  }
  // Long texts are counted sixteen bytes a step where the machine can: a
  // literal, an escape, a high byte or a terminator at any place of them.
  const std::string line = "{ f(a[1]) { g(); } } x[2] = { (y) };{{";
  for (char inserted : {'"', '\'', '\\', '\x81', '\xa5', '\0', 'z'}) {
    for (std::size_t at = 0; at <= line.size(); ++at) {
      std::string text = line;
      text.insert(at, 1, inserted);
      BracketCounts counts = CountBrackets(text);
      EXPECT_EQ(counts.braces, BraceBalance(text)) << text;
      EXPECT_EQ(counts.parens, BracketBalance(text, '(', ')')) << text;
      EXPECT_EQ(counts.brackets, BracketBalance(text, '[', ']')) << text;
    }
  }
}

TEST(NextPlainChar, RestartsAfterAPlainByte) {
  std::string_view text = "a\"b\"c";
  EXPECT_EQ(NextPlainChar(text, 0), 0u);
  EXPECT_EQ(NextPlainChar(text, 1), 4u);
  EXPECT_EQ(NextPlainChar(text, 5), kNoPosition);
  EXPECT_EQ(NextPlainChar("", 0), kNoPosition);
  EXPECT_EQ(NextPlainChar(std::string_view("\0x", 2), 0), kNoPosition);
}

TEST(CharTests, LineEndsAndLeadingPatterns) {
  EXPECT_EQ(CharFromEnd("x", '\\', 1), kNoPosition);
  EXPECT_EQ(CharFromEnd("a\\\n", '\\', 1), 1u);
  EXPECT_EQ(CharFromEnd("a\\\n", '\\', 0), kNoPosition);
  EXPECT_TRUE(EndsWithChar("a;\n", '\n'));
  EXPECT_FALSE(EndsWithChar("", '\n'));

  EXPECT_EQ(SkipBlanks(" \t #if", 0), 3u);
  EXPECT_EQ(SkipBlanks("x  y", 0), 0u);
  EXPECT_EQ(SkipBlanks("x  y", 1), 3u);
  EXPECT_EQ(SkipBlanks("  ", 0), 2u);
  EXPECT_EQ(SkipBlanks("", 0), 0u);
  EXPECT_TRUE(StartsWith("#ifdef X", "#if"));
  EXPECT_TRUE(StartsWith("#if", "#if"));
  EXPECT_FALSE(StartsWith("#i", "#if"));
  EXPECT_FALSE(StartsWith(" #if", "#if"));

  EXPECT_FALSE(HasNonBlank(""));
  EXPECT_FALSE(HasNonBlank(" \t "));
  EXPECT_TRUE(HasNonBlank("  x"));
  EXPECT_FALSE(HasNonBlank(std::string_view(" \0x", 3)));  // the text ends at its terminator
  EXPECT_TRUE(HasNonBlank(std::string_view("\tx\0", 3)));
}

TEST(ShiftJis, ByteRanges) {
  EXPECT_FALSE(IsLeadByte(static_cast<unsigned char>(0x80)));
  EXPECT_TRUE(IsLeadByte(static_cast<unsigned char>(0x81)));
  EXPECT_TRUE(IsLeadByte(static_cast<unsigned char>(0x9F)));
  EXPECT_FALSE(IsLeadByte(static_cast<unsigned char>(0xA0)));
  EXPECT_TRUE(IsLeadByte(static_cast<unsigned char>(0xE0)));
  EXPECT_TRUE(IsLeadByte(static_cast<unsigned char>(0xFC)));
  EXPECT_FALSE(IsLeadByte(static_cast<unsigned char>(0xFD)));
  EXPECT_TRUE(IsTrailByte(static_cast<unsigned char>(0x40)));
  EXPECT_FALSE(IsTrailByte(static_cast<unsigned char>(0x7F)));
  EXPECT_TRUE(IsTrailByte(static_cast<unsigned char>(0x5C)));
}
