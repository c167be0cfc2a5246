#include "text/name_set.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "failing_allocation.h"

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

// Memory that runs out at any allocation of an insertion leaves the set as
// it was before it: each name inserted before is still held, none after,
// and the set goes on as if nothing had failed. Every allocation of the
// insertions (blocks of names, the index's growth) fails in turn.
TEST(NameSet, RunningOutOfMemoryLeavesTheSetAsItWas) {
  std::vector<std::string> names;
  for (int i = 0; i < 6000; ++i) names.push_back("name" + std::to_string(i) + std::string(i % 40, 'x'));
  bool failed = true;
  for (long allowed = 0; failed; ++allowed) {
    SCOPED_TRACE(allowed);
    NameSet set;
    std::size_t inserted = 0;
    {
      FailingAllocation fail(allowed);
      try {
        for (; inserted < names.size(); ++inserted) set.Insert(names[inserted]);
      } catch (const std::bad_alloc&) {
      }
      failed = fail.failed();
    }
    ASSERT_EQ(set.size(), inserted);
    for (std::size_t i = 0; i < names.size(); ++i) {
      ASSERT_EQ(set.Insert(names[i]), i >= inserted) << names[i];
    }
    EXPECT_EQ(set.size(), names.size());
  }
}
