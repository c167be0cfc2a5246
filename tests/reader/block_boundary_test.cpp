// A large file reaches the reader in blocks; where a block ends must not
// change a single logical line. The same text cut into blocks of many
// sizes, and shifted by some empty lines against them, must give the same
// lines as the text held whole.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "reader/my_file.h"
#include "test_support.h"
#include "text/byte_blocks.h"
#include "text/diagnostics.h"

namespace {

using Lines = std::vector<std::pair<std::string, LineKind>>;

Lines ReadAll(const std::string& bytes, std::size_t block_size) {
  DiagnosticsText diagnostics;
  SplitBytes blocks(bytes, block_size);
  CMyFile reader;
  reader.Open(&blocks, FileKind::Header, &diagnostics);
  Lines lines;
  std::string_view line;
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
  const Lines expected = ReadAll(text, text.size());
  ASSERT_GT(expected.size(), 1000u);
  for (std::size_t shift : {0, 1, 5, 333}) {
    for (std::size_t block : {1, 2, 3, 7, 64, 1000, 65536}) {
      Lines lines = ReadAll(std::string(shift, '\n') + text, block);
      ASSERT_EQ(lines.size(), expected.size() + shift) << "shift " << shift << ", block " << block;
      for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(lines[shift + i], expected[i])
            << "shift " << shift << ", block " << block << ", line " << i;
      }
    }
  }
}

}  // namespace
