#include "reader/my_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "test_support.h"
#include "text/diagnostics.h"
#include "text/file_kind.h"

namespace {

using Line = std::pair<LineKind, std::string>;
using Lines = std::vector<Line>;

constexpr LineKind kCode = LineKind::Code;
constexpr LineKind kLine = LineKind::LineComment;
constexpr LineKind kBlock = LineKind::BlockComment;

const char kOverrun[] = "FgetsC inBuf Overrun \n";

// Reads every logical line of `bytes` (a file named `name`). Stops after
// `limit` lines so that a reader that never ends fails instead of hanging.
// The messages go to `messages`.
Lines ReadBytes(const std::string& bytes, const std::string& name = "t.h",
                DiagnosticsText* messages = nullptr, std::size_t limit = 100000) {
  DiagnosticsText own;
  Diagnostics* diagnostics = messages != nullptr ? messages : &own;
  Lines lines;
  CMyFile reader;
  reader.Open(bytes, GetFileKind(name), diagnostics);
  std::string_view line = "stale";
  LineKind kind = LineKind::Code;
  while (lines.size() < limit && reader.ReadLine(&line, &kind)) lines.emplace_back(kind, line);
  EXPECT_TRUE(line.empty()) << "the end of input comes with the empty text";
  EXPECT_FALSE(reader.ReadLine(&line, &kind)) << "a read after the end reports the end again";
  return lines;
}

std::string Show(const Lines& lines) {
  std::string shown;
  for (const Line& line : lines) {
    shown += std::to_string(static_cast<int>(line.first)) + " [";
    for (char c : line.second) {
      if (c == '\n') {
        shown += "\\n";
      } else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
        shown += hex;
      } else {
        shown.push_back(c);
      }
    }
    shown += "]\n";
  }
  return shown;
}

struct Case {
  const char* name;
  std::string bytes;
  Lines expected;
};

void ExpectCases(const std::vector<Case>& cases, const std::string& file_name = "t.h") {
  for (const Case& c : cases) {
    Lines got = ReadBytes(c.bytes, file_name);
    EXPECT_EQ(got, c.expected) << c.name << "\ngot:\n" << Show(got) << "expected:\n"
                               << Show(c.expected);
  }
}

// Shift_JIS characters whose second byte is 0x5C, the backslash.
const std::string kHyo = "\x95\x5c";   // 表
const std::string kNou = "\x94\x5c";   // 能
const std::string kKi = "\x8b\x40";    // 機

TEST(CMyFileC, TypicalLines) {
  ExpectCases({
      {"plain code", "int a;\n", {{kCode, "int a;\n"}}},
      {"line comment after code", "int a; // note\n",
       {{kCode, "int a; "}, {kLine, "// note\n"}}},
      {"line comment after blanks", "   // note\n", {{kLine, "   // note\n"}}},
      {"block comment between code", "x = 1; /* a */ y = 2;\n",
       {{kCode, "x = 1; "}, {kBlock, "/* a */"}, {kCode, " y = 2;\n"}}},
      {"block comment over lines", "/* start\nmore\nend */ z;\n",
       {{kBlock, "/* start\n"}, {kBlock, "more\n"}, {kBlock, "end */"}, {kCode, " z;\n"}}},
      {"opener inside a literal", "s = \"a//b\";\n", {{kCode, "s = \"a//b\";\n"}}},
      {"backslash at the end of a line", "#define M(a) \\\n  (a)\n",
       {{kCode, "#define M(a) \\\n"}, {kCode, "  (a)\n"}}},
  });
}

TEST(CMyFileC, CommentStatesAndPendingText) {
  ExpectCases({
      {"empty file", "", {}},
      {"slash state survives the line end", "a = b /\n*p;\nq */ r;\n",
       {{kCode, "a = b /\n"}, {kBlock, "*p;\n"}, {kBlock, "q */"}, {kCode, " r;\n"}}},
      {"given-back slash opens the next comment", "/* a *//* b */\n",
       {{kBlock, "/* a */"}, {kBlock, "/* b */\n"}}},
      {"given-back slash opens a line comment", "/* a *///x\n",
       {{kBlock, "/* a */"}, {kLine, "//x\n"}}},
      {"carried quote opens no literal", "/* c */\"x // y\"\n",
       {{kBlock, "/* c */"}, {kCode, "\"x "}, {kLine, "// y\"\n"}}},
      {"backslash after a closed comment", "/* c */\\\nint x;\n",
       {{kBlock, "/* c */\\\n"}, {kCode, "int x;\n"}}},
      {"stars before the close", "/** a **/x\n", {{kBlock, "/** a **/"}, {kCode, "x\n"}}},
      {"escaped star does not close", "/* a \\*/ b */c\n", {{kBlock, "/* a \\*/ b */"}, {kCode, "c\n"}}},
      {"quote in a character literal", "c = '\"'; // q\n", {{kCode, "c = '\"'; "}, {kLine, "// q\n"}}},
      {"escaped quote in a literal", "s = \"\\\"//\"; //q\n", {{kCode, "s = \"\\\"//\"; "}, {kLine, "//q\n"}}},
      {"literal ends with the line", "s = \"abc\n// d\n", {{kCode, "s = \"abc\n"}, {kLine, "// d\n"}}},
      {"division is code", "a = b / c;\n", {{kCode, "a = b / c;\n"}}},
      {"comment opener right after code", "a;/*b*/\n", {{kCode, "a;"}, {kBlock, "/*b*/\n"}}},
  });
}

TEST(CMyFileC, LastLineWithoutLineFeedIsDelivered) {
  ExpectCases({
      {"code", "int a;\nint b;", {{kCode, "int a;\n"}, {kCode, "int b;"}}},
      {"line comment", "// c", {{kLine, "// c"}}},
      {"open block comment", "/* c", {{kBlock, "/* c"}}},
      {"just closed block comment", "/* c */", {{kBlock, "/* c */"}}},
      {"pending opener only", "a;//", {{kCode, "a;"}, {kLine, "//"}}},
      {"pending byte only", "/* c */x", {{kBlock, "/* c */"}, {kCode, "x"}}},
      {"ends after a line feed", "a\n", {{kCode, "a\n"}}},
      {"0xFF ends the input for good", "a\n\xff" "b\n", {{kCode, "a\n"}}},
      {"0x1A ends the input", "a\n\x1a" "b\n", {{kCode, "a\n"}}},
  });
}

TEST(CMyFileC, ShiftJisPairIsOneCharacter) {
  ExpectCases({
      {"block comment ending in 0x5C second byte closes", "/* " + kKi + kNou + "*/ int x;\n",
       {{kBlock, "/* " + kKi + kNou + "*/"}, {kCode, " int x;\n"}}},
      {"literal ending in 0x5C second byte closes", "s = \"" + kHyo + "\"; // c\n",
       {{kCode, "s = \"" + kHyo + "\"; "}, {kLine, "// c\n"}}},
      {"escape takes the whole pair", "s = \"\\" + kHyo + "\"; // c\n",
       {{kCode, "s = \"\\" + kHyo + "\"; "}, {kLine, "// c\n"}}},
      {"star before a pair keeps the comment open", "/* a *" + kHyo + "*/ b;\n",
       {{kBlock, "/* a *" + kHyo + "*/"}, {kCode, " b;\n"}}},
      {"slash before a pair is plain text", "a /" + kHyo + "*/ b;\n",
       {{kCode, "a /" + kHyo + "*/ b;\n"}}},
      {"pair after a closed comment goes back whole", "/* c */" + kHyo + "// d\n",
       {{kBlock, "/* c */"}, {kCode, kHyo}, {kLine, "// d\n"}}},
      {"lead byte before a quote is ordinary", "s = \"\x81\"; // c\n",
       {{kCode, "s = \"\x81\"; "}, {kLine, "// c\n"}}},
      {"lead byte before a line feed is ordinary", "// \x81\nint a;\n",
       {{kLine, "// \x81\n"}, {kCode, "int a;\n"}}},
      {"lead byte at the end of input", "a\x81", {{kCode, "a\x81"}}},
  });
}

TEST(CMyFileC, CarriageReturnLineFeedReadsAsLineFeed) {
  const std::string lf = "int a; // n\n/* x\ny */ z;\n#define M \\\n 1\nlast";
  std::string crlf;
  for (char c : lf) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  Lines expected = ReadBytes(lf);
  EXPECT_EQ(expected.size(), 8u);
  EXPECT_EQ(ReadBytes(crlf), expected);
  // A CR of its own is an ordinary byte.
  EXPECT_EQ(ReadBytes("a\rb\r\n"), (Lines{{kCode, "a\rb\n"}}));
}

TEST(CMyFileC, ByteOrderMarkIsSkipped) {
  ExpectCases({
      {"mark before a directive", "\xef\xbb\xbf#define X 1\r\n", {{kCode, "#define X 1\n"}}},
      {"mark only", "\xef\xbb\xbf", {}},
      {"mark before a comment", "\xef\xbb\xbf// c\n", {{kLine, "// c\n"}}},
      {"two bytes of a mark stay", "\xef\xbbx\n", {{kCode, "\xef\xbbx\n"}}},
      {"one byte of a mark stays", "\xef" "a\n", {{kCode, "\xef" "a\n"}}},
      {"short file", "\xef", {{kCode, "\xef"}}},
      {"a mark later is text", "a\n\xef\xbb\xbf\n", {{kCode, "a\n"}, {kCode, "\xef\xbb\xbf\n"}}},
  });
}

TEST(CMyFileC, ZeroByteEndsTheDeliveredText) {
  ExpectCases({
      {"zero inside a line", std::string("ab\0cd\nef\n", 9), {{kCode, "ab"}, {kCode, "ef\n"}}},
      {"zero keeps the state running", std::string("a\0/* x\ny */\n", 12),
       {{kCode, "a"}, {kBlock, "/* x\n"}, {kBlock, "y */\n"}}},
      {"zero in a literal", std::string("a\"b\0c\"\nd\n", 9), {{kCode, "a\"b"}, {kCode, "d\n"}}},
      {"zero after a comment's end is the byte that goes", std::string("/* x */\0y\n", 10),
       {{kBlock, "/* x */"}, {kCode, "y\n"}}},
      {"only the first zero counts", std::string("a\0b\0c\n", 6), {{kCode, "a"}}},
  });
}

TEST(CMyFileC, LongLinesAreCutAt1024Bytes) {
  const std::string exact(1024, 'x');
  const std::string bytes = "// c\n" + exact + "\nb\n";
  DiagnosticsText messages;
  CMyFile reader;
  reader.Open(bytes, FileKind::Header, &messages);
  LineKind kind = LineKind::Code;
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(&line, &kind));
  EXPECT_EQ(kind, kLine);
  ASSERT_TRUE(reader.ReadLine(&line, &kind));
  EXPECT_EQ(line, exact) << "the line feed is the 1025th byte and is dropped";
  EXPECT_EQ(kind, kLine) << "a cut line leaves the caller's kind alone";
  ASSERT_TRUE(reader.ReadLine(&line, &kind));
  EXPECT_EQ(line, "b\n");
  EXPECT_EQ(kind, kCode);
  EXPECT_FALSE(reader.ReadLine(&line, &kind));
  EXPECT_EQ(messages.text(), kOverrun);

  struct LongCase {
    const char* name;
    std::string bytes;
    Lines expected;
    int overruns;
  } cases[] = {
      {"1023 bytes and a line feed fit", std::string(1023, 'a') + "\n",
       {{kCode, std::string(1023, 'a') + "\n"}}, 0},
      {"the 1025th byte is lost and the rest follows", std::string(2100, 'a') + "\n",
       {{kCode, std::string(1024, 'a')}, {kCode, std::string(1024, 'a')},
        {kCode, std::string(50, 'a') + "\n"}},
       2},
      {"the limit counts bytes, not characters", std::string(1023, 'a') + kHyo + "\n",
       {{kCode, std::string(1023, 'a') + "\x95"}, {kCode, "\n"}}, 1},
      {"the end of the file after a full line counts as the byte lost",
       std::string(1024, 'a'), {{kCode, std::string(1024, 'a')}}, 1},
      {"a cut keeps the comment state", "/*" + std::string(1030, 'a') + "*/x\n",
       {{kCode, "/*" + std::string(1022, 'a')}, {kBlock, std::string(7, 'a') + "*/"},
        {kCode, "x\n"}},
       1},
  };
  for (const LongCase& c : cases) {
    DiagnosticsText said;
    Lines got = ReadBytes(c.bytes, "t.h", &said);
    const std::string& out = said.text();
    std::string messages;
    for (int i = 0; i < c.overruns; ++i) messages += kOverrun;
    EXPECT_EQ(got, c.expected) << c.name << "\n" << Show(got);
    EXPECT_EQ(out, messages) << c.name;
  }
}

// Only C sources and headers are read.
TEST(CMyFileKinds, OtherKindsDeliverNothing) {
  DiagnosticsText diagnostics;
  for (const char* name : {"c.cls", "m.bas", "t.txt", "noext", "p.cs", "x.hh.bak"}) {
    EXPECT_EQ(ReadBytes("int a;\n", name, &diagnostics), Lines()) << name;
  }
  for (const char* name : {"a.c", "a.CPP", "a.h", "x.hh", "x.HPP", "x.hxx"}) {
    EXPECT_EQ(ReadBytes("int a;\n", name, &diagnostics), Lines({{kCode, "int a;\n"}})) << name;
  }
  EXPECT_EQ(diagnostics.text(), "");
}

TEST(CMyFileKinds, ReaderWithoutFileReportsTheEnd) {
  CMyFile reader;
  std::string_view line = "stale";
  LineKind kind = LineKind::BlockComment;
  EXPECT_FALSE(reader.ReadLine(&line, &kind));
  EXPECT_TRUE(line.empty());
  EXPECT_EQ(kind, LineKind::BlockComment);
}

}  // namespace
