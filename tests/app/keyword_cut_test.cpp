#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/source_reading.h"
#include "text/char_tests.h"

TEST(KeywordOfRecord, CutsTheNameAfterItsLastSeparator) {
  struct Case {
    const char* record;
    const char* keyword;
  } cases[] = {
      {"CView::OnDraw\t12\tp", "OnDraw"},
      {"MAX_ITEMS\t1\td", "MAX_ITEMS"},
      {"a|b\t3\tV", "b"},
      {"x^y\t3\tV", "y"},
      {"ns::C::f|g\t1\tV", "g"},
      {"name:\t4\tc", ""},
      {"plain", "plain"},
      {"tail\tx:y", "tail"},          // only the name field is cut
      {"\x83|ab\t1\tV", "ab"},        // a second byte equal to "|" still counts
      {"\x81:\x82\t1\tV", "\x82"},    // bytes that may lead are passed over
  };
  for (const Case& c : cases) EXPECT_EQ(KeywordOfRecord(c.record), c.keyword) << c.record;
  // A zero byte ends the name as a TAB does.
  EXPECT_EQ(KeywordOfRecord(std::string_view("a:b\0c:d\t1", 9)), "b");
}

TEST(ParseCommandLine, PositionalWordsAndModes) {
  struct Case {
    std::vector<std::string> args;
    const char* target;
    const char* output;
    const char* base;
    unsigned options;
  } cases[] = {
      {{"src", "out.dat", "base.dat", "-d"}, "src", "out.dat", "base.dat", 1},
      {{"src", "-d", "out.dat"}, "src", "", "", 1},
      {{"a", "b", "c", "d"}, "a", "b", "c", 0},
      {{"out.dat", "-v"}, "", "out.dat", "", 16},
      {{"out.dat", "base.dat", "-v"}, "", "out.dat", "base.dat", 16},
      {{"out.dat", "x", "base.dat", "-v"}, "", "out.dat", "base.dat", 16},
      {{"-v", "out.dat"}, "", "", "", 16},
      {{"src", "out.dat", "-v", "-p"}, "", "src", "out.dat", 48},
      {{"-V", "-D", "x", "-p"}, "-V", "-D", "x", 32},
      {{"-dd", "out", "-f", "-m"}, "-dd", "out", "", 6},
  };
  for (const Case& c : cases) {
    RunValues values = ParseCommandLine(c.args);
    EXPECT_EQ(values.target_directory, c.target) << c.args[0];
    EXPECT_EQ(values.output_path, c.output) << c.args[0];
    EXPECT_EQ(values.base_file, c.base) << c.args[0];
    EXPECT_EQ(values.options, c.options) << c.args[0];
  }
  // The kind bits alone; the mode options choose no kind.
  EXPECT_EQ(ParseCommandLine({"a", "b"}).kinds(), 7u);
  EXPECT_EQ(ParseCommandLine({"a", "-v"}).kinds(), 7u);
  EXPECT_EQ(ParseCommandLine({"a", "b", "-p"}).kinds(), 7u);
  EXPECT_EQ(ParseCommandLine({"a", "-p", "-f"}).kinds(), 2u);
  EXPECT_EQ(ParseCommandLine({"a", "-m", "-v", "-d"}).kinds(), 5u);
}
