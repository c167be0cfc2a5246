#include "reader/stop_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// The run search takes sixteen bytes a step where it can; it must stop
// exactly where the byte-by-byte search stops, for every state's table, at
// every length and alignment, and pass over high bytes that stop nothing.
TEST(PlainRunLength, StopsWhereTheByteSearchStops) {
  const StopTable tables[] = {StopTable("\"'/"), StopTable(""), StopTable("*"), StopTable("\""),
                              StopTable("'")};
  // Plain letters mostly, with some of every kind of byte that matters.
  const std::string sometimes = "\n\\\"'/*\xff\x81\x9f\xe0\xfc\x80\xa0\xa5\xdf\xfd\xfe" + std::string(1, '\0');
  std::mt19937 random(20261220);
  std::string buffer(200, 'a');
  for (int round = 0; round < 4000; ++round) {
    int rare = 1 + round % 60;  // one byte in `rare` is not a letter
    for (char& c : buffer) {
      c = random() % rare == 0 ? sometimes[random() % sometimes.size()]
                               : static_cast<char>('a' + random() % 26);
    }
    std::size_t start = random() % 32;
    std::size_t limit = random() % (buffer.size() - start);
    for (const StopTable& table : tables) {
      ASSERT_EQ(PlainRunLength(buffer.data() + start, limit, table),
                PlainRunLengthByByte(buffer.data() + start, limit, table))
          << "round " << round;
    }
  }
}

TEST(PlainRunLength, KnownRuns) {
  StopTable code("\"'/");
  std::string line = std::string(40, 'x') + "\xa5\xb0" + std::string(20, 'y') + "/z\n";
  EXPECT_EQ(PlainRunLength(line.data(), line.size(), code), 62u);  // katakana do not stop
  EXPECT_EQ(PlainRunLength(line.data(), 10, code), 10u);           // the limit does
  StopTable comment("");
  EXPECT_EQ(PlainRunLength(line.data(), line.size(), comment), line.size() - 1);
  std::string japanese = std::string(17, 'x') + "\x95\x5c";
  EXPECT_EQ(PlainRunLength(japanese.data(), japanese.size(), comment), 17u);
}
