// ordered/held_bytes.h: one account for what a run holds, which never goes
// below zero; the sanitizer builds stop a change that would take it there.
#include "ordered/held_bytes.h"

#include <gtest/gtest.h>

TEST(HeldBytes, EachChangeMovesTheOneAccount) {
  HeldBytes held;
  EXPECT_EQ(held.Hold(100), 100u);
  EXPECT_EQ(held.Hold(50), 150u);
  held.Stored(60);
  held.Delivered(40);
  held.Released(30);
  held.Dropped(20);
  EXPECT_EQ(held.now(), 0u);
}

#if defined(RUKC_CHECK_INVARIANTS) && GTEST_HAS_DEATH_TEST
TEST(HeldBytesDeathTest, TakingMoreThanIsHeldStopsTheProcess) {
  HeldBytes held;
  held.Hold(10);
  EXPECT_DEATH(held.Delivered(11), "invariant broken: before >= bytes");
}
#endif
