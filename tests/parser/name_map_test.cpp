#include "parser/name_map.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The value of `key`, or "(none)" on a miss.
std::string ValueOf(const NameMap& map, std::string_view key) {
  const std::string* value = map.Find(key);
  return value != nullptr ? *value : "(none)";
}

}  // namespace

TEST(NameMap, KeepsTheFirstValueOfAKey) {
  NameMap map;
  EXPECT_TRUE(map.Add("x", "12"));
  EXPECT_FALSE(map.Add("x", "15"));
  EXPECT_EQ(ValueOf(map, "x"), "12");
  EXPECT_EQ(ValueOf(map, "y"), "(none)");
  EXPECT_EQ(ValueOf(map, ""), "(none)");
  EXPECT_EQ(ValueOf(map, "x "), "(none)");
}

TEST(NameMap, KeysAreCaseSensitiveAndWhole) {
  NameMap map;
  EXPECT_TRUE(map.Add("Foo", "1"));
  EXPECT_TRUE(map.Add("foo", "2"));
  EXPECT_TRUE(map.Add("Fo", "3"));
  EXPECT_EQ(ValueOf(map, "Foo"), "1");
  EXPECT_EQ(ValueOf(map, "foo"), "2");
  EXPECT_EQ(ValueOf(map, "Fo"), "3");
}

TEST(NameMap, ClearForgetsEveryKey) {
  NameMap map;
  map.Add("x", "12");
  map.Add("y", "13");
  map.Clear();
  EXPECT_EQ(ValueOf(map, "x"), "(none)");
  EXPECT_EQ(ValueOf(map, "y"), "(none)");
  EXPECT_TRUE(map.Add("x", "20"));
  EXPECT_EQ(ValueOf(map, "x"), "20");
}

// Many declarations of many keys, cleared between them: every key of the
// current one is found, none of an earlier one.
TEST(NameMap, ManyRoundsOfManyKeys) {
  NameMap map;
  for (int round = 0; round < 50; ++round) {
    int keys = 1 + (round * 37) % 300;
    for (int k = 0; k < keys; ++k) {
      EXPECT_TRUE(map.Add("k" + std::to_string(round) + "_" + std::to_string(k), std::to_string(k)));
    }
    for (int k = 0; k < keys; ++k) {
      ASSERT_EQ(ValueOf(map, "k" + std::to_string(round) + "_" + std::to_string(k)),
                std::to_string(k));
    }
    if (round > 0) {
      EXPECT_EQ(ValueOf(map, "k" + std::to_string(round - 1) + "_0"), "(none)");
    }
    map.Clear();
  }
}


// Past a few keys the map indexes them; across Clear it reuses its entries.
// Either way every key keeps its first value, and nothing is left over.
TEST(NameMap, ManyKeysAndReuse) {
  NameMap map;
  for (int round = 0; round < 3; ++round) {
    int count = round == 1 ? 5 : 300;
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(map.Add("k" + std::to_string(i), std::to_string(round * 1000 + i)));
    }
    for (int i = 0; i < count; ++i) {
      EXPECT_FALSE(map.Add("k" + std::to_string(i), "again"));
      const std::string* value = map.Find("k" + std::to_string(i));
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(*value, std::to_string(round * 1000 + i));
    }
    EXPECT_EQ(map.Find("k" + std::to_string(count)), nullptr);
    map.Clear();
    EXPECT_EQ(map.Find("k0"), nullptr);
  }
}

// The tokens of a line share their value; a later line's value is stored
// anew, and an equal value after another one comes back all the same.
TEST(NameMap, KeysSharingAValue) {
  NameMap map;
  const char* lines[] = {"12", "12", "12", "13", "12", "13"};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(map.Add("k" + std::to_string(i), lines[i]));
  for (int i = 0; i < 6; ++i) {
    const std::string* value = map.Find("k" + std::to_string(i));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, lines[i]) << i;
  }
  map.Clear();
  EXPECT_TRUE(map.Add("k0", "14"));
  EXPECT_EQ(*map.Find("k0"), "14");
}
