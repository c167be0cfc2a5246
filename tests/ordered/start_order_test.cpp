// ordered/start_order.h: heavy items first, the heaviest first, within the
// window; the rest in list order, each item once.
#include "ordered/start_order.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Takes every item the order gives before `end`.
std::vector<std::size_t> Drain(StartOrder* order, std::size_t end) {
  std::vector<std::size_t> items;
  for (std::size_t i; (i = order->Next(end)) != StartOrder::kNone;) items.push_back(i);
  return items;
}

}  // namespace

TEST(StartOrder, HeavyItemsFirstWithinTheWindow) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::size_t, std::uint64_t>> heavy;  // item, weight
    std::size_t first_end;  // the window's end for the first items
    std::vector<std::size_t> first, rest;
  };
  const Case cases[] = {
      {"none heavy: list order", {}, 6, {0, 1, 2, 3, 4, 5}, {6, 7}},
      {"heaviest first, then in order", {{3, 300}, {5, 500}, {7, 150}}, 8,
       {5, 3, 7, 0, 1, 2, 4, 6}, {}},
      {"a heavy item past the window waits for it", {{3, 300}, {5, 500}, {7, 150}}, 5,
       {3, 0, 1, 2, 4}, {5, 7, 6}},
      {"equal weights keep the list's order", {{3, 100}, {1, 100}}, 8, {1, 3, 0, 2, 4, 5, 6, 7},
       {}},
      {"an item is heavy once", {{2, 100}, {2, 100}}, 8, {2, 0, 1, 3, 4, 5, 6, 7}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOrder order(8);
    for (const auto& [i, weight] : c.heavy) order.AddHeavy(i, weight);
    EXPECT_EQ(Drain(&order, c.first_end), c.first);
    EXPECT_EQ(order.AllStarted(), c.rest.empty());
    EXPECT_EQ(Drain(&order, 100), c.rest);
    EXPECT_TRUE(order.AllStarted());
    EXPECT_EQ(order.Next(100), StartOrder::kNone);
  }
}

// Items found while the run goes on: each starts once it is there, a heavy
// one found late before the rest still waiting.
TEST(StartOrder, GrowsAsItemsAreFound) {
  StartOrder order;
  EXPECT_TRUE(order.AllStarted());
  EXPECT_EQ(order.Next(100), StartOrder::kNone);
  order.Grow(3);
  EXPECT_EQ(order.Next(100), 0u);
  order.Grow(6);
  order.AddHeavy(5, 2000);
  order.AddHeavy(0, 1000);  // started already: nothing to do
  EXPECT_EQ(Drain(&order, 100), (std::vector<std::size_t>{5, 1, 2, 3, 4}));
  EXPECT_TRUE(order.AllStarted());
  order.Grow(7);
  EXPECT_FALSE(order.AllStarted());
  EXPECT_EQ(Drain(&order, 100), (std::vector<std::size_t>{6}));
}
