#include "text/name_set.h"

#include <gtest/gtest.h>

#include <string>

TEST(NameSet, EachNameOnce) {
  NameSet set;
  EXPECT_TRUE(set.Insert("CFoo"));
  EXPECT_FALSE(set.Insert("CFoo"));
  EXPECT_TRUE(set.Insert("cfoo"));  // case matters
  EXPECT_TRUE(set.Insert("CFo"));
  EXPECT_TRUE(set.Insert(""));
  EXPECT_FALSE(set.Insert(""));
  EXPECT_TRUE(set.Insert(std::string("a\0b", 3)));
  EXPECT_FALSE(set.Insert(std::string("a\0b", 3)));
  EXPECT_TRUE(set.Insert("a"));
  EXPECT_EQ(set.size(), 6u);
}

// Names of every length the set keeps, across the ends of its blocks and
// through the growth of its index.
TEST(NameSet, ManyNamesOfEveryLength) {
  NameSet set;
  std::size_t added = 0;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 200000; ++i) {
      std::string name = "n" + std::to_string(i);
      if (i % 1000 == 0) name += std::string(static_cast<std::size_t>(i % 3000), 'x');
      bool added_now = set.Insert(name);
      ASSERT_EQ(added_now, round == 0) << name.size() << " " << i;
      if (added_now) ++added;
    }
  }
  EXPECT_EQ(set.size(), added);
  std::string longest(NameSet::kMaxName, 'L');
  EXPECT_TRUE(set.Insert(longest));
  EXPECT_FALSE(set.Insert(longest));
}

// A name too long to keep is never taken for one held.
TEST(NameSet, NameWithoutRoomCountsAsNew) {
  NameSet set;
  std::string too_long(NameSet::kMaxName + 1, 'L');
  EXPECT_TRUE(set.Insert(too_long));
  EXPECT_TRUE(set.Insert(too_long));
  EXPECT_EQ(set.size(), 0u);
}
