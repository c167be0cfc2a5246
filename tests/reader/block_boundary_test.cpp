// The reader takes its file in blocks; where a block ends must not change a
// single logical line. The same text read after 0 to 9 and some hundred
// empty lines meets the block ends at other places each time, and must
// give the same lines after those empty ones.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "reader/my_file.h"
#include "test_support.h"
#include "text/diagnostics.h"

namespace {

using Lines = std::vector<std::pair<std::string, LineKind>>;

Lines ReadAll(const std::string& bytes) {
  DiagnosticsText diagnostics;
  CMyFile reader;
  reader.Open(bytes, FileKind::Header, &diagnostics);
  Lines lines;
  std::string line;
  LineKind kind = LineKind::Code;
  while (reader.ReadLine(&line, &kind)) lines.emplace_back(line, kind);
  return lines;
}

// About 200 KB of what headers hold: comments of both kinds, literals with
// escapes and comment openers, double-byte characters with a 0x5C second
// byte, continued lines, CR LF and LF line ends, and a line over the
// reader's limit.
std::string Text() {
  const char* pieces[] = {
      "int a; // note\r\n",
      "x = 1; /* a */ y = 2;\n",
      "/* start\r\nmore \x83\x5c */ z;\n",
      "s = \"a//b\\\" /* c */\"; t = '\\'';\n",
      "#define M(a) \\\r\n  (a)\n",
      "a = b /\n*p; */\n",
      "/* a *//* b */\n",
      "const char* k = \"\x95\x5c\"; // \x82\xa0\x82\xa2\n",
      "\tvoid Set(int n) { m_n = n; }\r\n",
  };
  std::string text;
  for (int round = 0; text.size() < 200 * 1024; ++round) {
    for (const char* piece : pieces) text += piece;
    if (round % 50 == 0) text += std::string(1500 + round, 'w') + "\n";
  }
  return text;
}

TEST(CMyFileBlocks, LinesDoNotDependOnWhereBlocksEnd) {
  const std::string text = Text();
  const Lines expected = ReadAll(text);
  ASSERT_GT(expected.size(), 1000u);
  for (std::size_t shift : {1, 2, 3, 4, 5, 6, 7, 8, 9, 333, 4097}) {
    Lines lines = ReadAll(std::string(shift, '\n') + text);
    ASSERT_EQ(lines.size(), expected.size() + shift) << "shift " << shift;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(lines[shift + i], expected[i]) << "shift " << shift << ", line " << i;
    }
  }
}

}  // namespace
