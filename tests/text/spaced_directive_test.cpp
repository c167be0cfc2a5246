#include "text/spaced_directive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CloseDirectiveGap, BlanksAfterTheHash) {
  struct Case {
    const char* line;
    const char* read;
  } cases[] = {
      {"#  define X 1\n", "#define X 1\n"},
      {"# if defined(X)\n", "#if defined(X)\n"},
      {"#\tendif\n", "#endif\n"},
      {"  # \t ifdef X", "  #ifdef X"},       // leading blanks stay
      {"#define X 1\n", "#define X 1\n"},      // nothing to close
      {"# 1 \"file.h\"\n", "# 1 \"file.h\"\n"},  // a line marker: no letter
      {"#  \n", "#  \n"},
      {"# ", "# "},
      {"#", "#"},
      {"", ""},
      {"x # define\n", "x # define\n"},  // not the first byte
      {"#  _X\n", "#  _X\n"},            // "_" is no letter
      {"# \x82\xa0\n", "# \x82\xa0\n"},  // nor a Shift_JIS character
      {"#  define A  B\n", "#define A  B\n"},  // blanks further on stay
  };
  for (const Case& c : cases) {
    std::string closed = "untouched";
    std::string_view line = c.line;
    std::string_view read = CloseDirectiveGap(line, &closed);
    EXPECT_EQ(read, c.read) << c.line;
    // A line that needs no change is handed back itself.
    if (line == c.read) {
      EXPECT_EQ(read.data(), line.data()) << c.line;
      EXPECT_EQ(closed, "untouched") << c.line;
    }
  }
}

}  // namespace
