#include "text/word_list.h"

#include <gtest/gtest.h>

#include "text/record_list.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "failing_allocation.h"

TEST(MatchListWord, ExactItemsOnly) {
  struct Case {
    const char* word;
    const char* list;
    const char* expected;
  } cases[] = {
      {"AFX_INLINE", "inline,AFX_INLINE", "AFX_INLINE"},
      {"inline", "inline,AFX_INLINE", "inline"},
      {"afx_inline", "inline,AFX_INLINE", ""},
      {"inline ", "inline,AFX_INLINE", ""},
      {"", "a,,b", ""},
      {"b", ",a,,b,", "b"},
      {"#", "extern,typedef,#,END_MESSAGE_MAP", "#"},
      {"*", "*,&", "*"},
      {"**", "*,&", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchListWord(c.word, c.list), c.expected) << c.word << " in " << c.list;
  }
}

TEST(JoinWords, OneSpaceBetweenEntries) {
  std::string out = "old";
  JoinWords({}, &out);
  EXPECT_EQ(out, "");
  JoinWords({"int", "a", ";"}, &out);
  EXPECT_EQ(out, "int a ;");
}

constexpr RecordClass kVariable = RecordClass::kVariable;

TEST(AddUniqueRecord, FirstRecordOfANameWins) {
  RecordList list;
  EXPECT_TRUE(AddUniqueRecord(&list, "CFoo\t2\td", kVariable, false));
  EXPECT_FALSE(AddUniqueRecord(&list, "CFoo\t9\tc", kVariable, false));
  EXPECT_TRUE(AddUniqueRecord(&list, "cfoo\t3\tc", kVariable, false));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], "CFoo\t2\td");
  // The class of a record stays beside it.
  EXPECT_TRUE(AddUniqueRecord(&list, "Func\t4\tx", RecordClass::kFunction, false));
  EXPECT_FALSE(AddUniqueRecord(&list, "Func\t5\tV", kVariable, false));
  EXPECT_EQ(list.class_of(2), RecordClass::kFunction);
  EXPECT_EQ(list.class_of(0), kVariable);
  list.Clear();
  EXPECT_TRUE(AddUniqueRecord(&list, "CFoo\t2\td", kVariable, false));
  EXPECT_TRUE(AddUniqueRecord(&list, "cfoo\t3\tc", kVariable, false));
  // Forced records go in whatever their name, and count for later checks.
  EXPECT_TRUE(AddUniqueRecord(&list, "CFoo\t9\tc", kVariable, true));
  EXPECT_TRUE(AddUniqueRecord(&list, "New\t1\tV", kVariable, true));
  EXPECT_FALSE(AddUniqueRecord(&list, "New\t5\tp", kVariable, false));
  EXPECT_EQ(list.size(), 4u);
  list.Clear();
  EXPECT_TRUE(AddUniqueRecord(&list, "CFoo\t1\td", kVariable, false));
}

TEST(AddUniqueRecord, ManyNamesThroughGrowthClearAndDroppedIndex) {
  RecordList list;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 20000; ++i) {
      ASSERT_TRUE(AddUniqueRecord(&list, "n" + std::to_string(i) + "\t1\tV", kVariable, false));
    }
    for (int i = 0; i < 20000; i += 7) {
      EXPECT_FALSE(AddUniqueRecord(&list, "n" + std::to_string(i) + "\t2\tp", kVariable, false));
    }
    EXPECT_TRUE(AddUniqueRecord(&list, "n20000", kVariable, false));  // a name without fields
    EXPECT_FALSE(AddUniqueRecord(&list, "n20000\t3\tV", kVariable, false));
    EXPECT_EQ(list.size(), 20001u);
    EXPECT_EQ(list[12345], "n12345\t1\tV");
    if (round == 0) {
      list.Clear();
    } else {
      // Without its index the list keeps its records, and an addition
      // builds the index again before it looks.
      list.DropIndex();
      EXPECT_EQ(list.size(), 20001u);
      EXPECT_EQ(list[12345], "n12345\t1\tV");
      EXPECT_FALSE(AddUniqueRecord(&list, "n12345\t4\tV", kVariable, false));
      EXPECT_FALSE(AddUniqueRecord(&list, "n20000\t4\tV", kVariable, false));
      EXPECT_TRUE(AddUniqueRecord(&list, "n20001\t4\tV", kVariable, false));
      EXPECT_EQ(list.size(), 20002u);
      list.Clear();
    }
    EXPECT_TRUE(list.empty());
  }
  // A record of the list itself may be appended again.
  list.Append("self\t1\tV", kVariable);
  for (int i = 0; i < 100; ++i) list.Append(list[0], kVariable);
  EXPECT_EQ(list[100], "self\t1\tV");
  list.Clear();
  EXPECT_TRUE(AddUniqueRecord(&list, "n1\t1\tV", kVariable, false));  // usable after either
  EXPECT_FALSE(AddUniqueRecord(&list, "n1\t2\tV", kVariable, false));
}

// Memory that runs out at any allocation of an addition leaves the list as
// it was before that addition: its records and their classes of one
// length (a record without its class used to crash the keywords' writing),
// its index whole. Every allocation of the additions fails in turn, and the
// list goes on as if none had.
TEST(AddUniqueRecord, RunningOutOfMemoryLeavesTheListAsItWas) {
  struct Addition {
    std::string record;
    RecordClass what;
    bool force;
  };
  std::vector<Addition> additions;
  for (int i = 0; i < 40; ++i) additions.push_back({"first" + std::to_string(i) + "\t1\tV", kVariable, false});
  const std::size_t first = additions.size();
  for (int i = 0; i < 300; ++i) {
    additions.push_back({"name" + std::to_string(i % 250) + "\t" + std::to_string(i) + "\tV",
                         i % 3 ? kVariable : RecordClass::kFunction, i % 50 == 0});
  }
  for (const char* more : {"first7\t9\tV", "after\t1\tV", "name249\t9\tV"}) {
    additions.push_back({more, kVariable, false});
  }
  const std::size_t last = additions.size() - 3;
  bool failed = true;
  for (long allowed = 0; failed; ++allowed) {
    SCOPED_TRACE(allowed);
    RecordList list;
    // The additions the list holds: the test allocates nothing while
    // allocations fail.
    std::vector<std::size_t> held;
    held.reserve(additions.size());
    auto add = [&](std::size_t a) {
      const Addition& addition = additions[a];
      bool added = AddUniqueRecord(&list, addition.record, addition.what, addition.force);
      std::string_view name = KeyOf(addition.record, RecordList::kSeparator);
      bool is_new = addition.force || std::none_of(held.begin(), held.end(), [&](std::size_t h) {
                      return KeyOf(additions[h].record, RecordList::kSeparator) == name;
                    });
      EXPECT_EQ(added, is_new) << addition.record;
      if (added) held.push_back(a);
    };
    for (std::size_t a = 0; a < first; ++a) add(a);
    list.DropIndex();  // the next addition builds the index again
    {
      FailingAllocation fail(allowed);
      try {
        for (std::size_t a = first; a < last; ++a) add(a);
      } catch (const std::bad_alloc&) {
      }
      failed = fail.failed();
    }
    ASSERT_EQ(list.size(), held.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
      ASSERT_EQ(list[i], additions[held[i]].record);
      ASSERT_EQ(list.class_of(i), additions[held[i]].what);
    }
    for (std::size_t a = last; a < additions.size(); ++a) add(a);
    EXPECT_EQ(list.size(), held.size());
  }
}
