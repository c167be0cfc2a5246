// Inputs that are not source text: the reader and the check must stay inside
// their buffers, end, and print nothing but the overrun message.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "reader/conditional_check.h"
#include "reader/my_file.h"
#include "reader/source_file.h"
#include "test_support.h"
#include "text/diagnostics.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// Pseudo-random bytes without 0x1A and 0xFF, which would end the input at
// once (they have their own tests).
std::string BinaryBytes(std::size_t size) {
  std::string bytes;
  unsigned state = 12345;
  while (bytes.size() < size) {
    state = state * 1103515245u + 12345u;
    unsigned char b = static_cast<unsigned char>(state >> 16);
    if (b != 0x1A && b != 0xFF) bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}

TEST(ReaderBadInput, NeitherCrashesNorOverreads) {
  const std::string overrun = "FgetsC inBuf Overrun \n";
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t lines;     // logical lines expected
    std::size_t overruns;  // messages of one read through the file
  } cases[] = {
      // Line counts follow from the byte content; the point is the bound.
      {"binary bytes", BinaryBytes(64 * 1024), 0, 0},
      {"only zero bytes", std::string(5000, '\0'), 5, 4},
      {"zero bytes between lines", std::string("a\0\0\nb\0\n\0", 9), 3, 0},
      {"a line of several megabytes", std::string(3 * 1024 * 1024, 'x'), 3070, 3069},
      {"only CR bytes", std::string(3000, '\r'), 3, 2},
      {"lead bytes only", std::string(4000, '\x81'), 4, 3},
      {"endless block comment", "/*" + std::string(2000, '*'), 2, 1},
  };
  for (const Case& c : cases) {
    const SourceFile source = testing_support::SourceOf(c.bytes, "bad.h");
    DiagnosticsText diagnostics;
    CMyFile reader;
    reader.Open(source.bytes, source.kind, &diagnostics);
    LineKind kind = LineKind::Code;
    std::string_view line;
    std::size_t lines = 0;
    while (lines < 10000000 && reader.ReadLine(&line, &kind)) {
      ++lines;
      EXPECT_LE(line.size(), CMyFile::kMaxLine) << c.name;
    }
    EXPECT_FALSE(reader.ReadLine(&line, &kind)) << c.name;
    bool checked = CheckConditionalBlocks(source, &diagnostics);
    const std::string& out = diagnostics.text();
    EXPECT_TRUE(checked) << c.name;
    if (c.lines != 0) {
      EXPECT_EQ(lines, c.lines) << c.name;
    }
    EXPECT_GT(lines, 0u) << c.name;
    std::string messages;
    for (std::size_t i = 0; i < 2 * c.overruns; ++i) messages += overrun;  // reader and check
    if (c.overruns != 0 || c.lines != 0) {
      EXPECT_EQ(out, messages) << c.name;
    } else {
      // Whatever the cuts, stdout holds nothing but the message.
      std::string rest = out;
      for (std::size_t pos; (pos = rest.find(overrun)) != std::string::npos;) {
        rest.erase(pos, overrun.size());
      }
      EXPECT_EQ(rest, "") << c.name;
    }
  }
}

// Such a path gives no source, with the system's reason; a reader that was
// never opened reads nothing.
TEST(ReaderBadInput, PathsThatAreNoReadableFile) {
  TempDir dir;
  WriteFile(dir.Join("sub.h/inner.h"), "int a;\n");
  for (const std::string& path : {dir.Join("missing.h"), dir.Join("sub.h"), dir.path()}) {
    SourceFile source;
    std::string err;
    EXPECT_FALSE(testing_support::ReadFromDisk(path, &source, &err)) << path;
    EXPECT_NE(err, "") << path;
  }
  CMyFile reader;
  LineKind kind = LineKind::Code;
  std::string_view line = "stale";
  EXPECT_FALSE(reader.ReadLine(&line, &kind));
  EXPECT_TRUE(line.empty());
}

}  // namespace
