// app/start_order.h: heavy items first, the heaviest first, within the
// window; the rest in list order, each item once.
#include "app/start_order.h"

#include <gtest/gtest.h>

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
    std::vector<std::uint64_t> weights;
    unsigned jobs;
    std::size_t first_end;  // the window's end for the first items
    std::vector<std::size_t> first, rest;
  };
  // Eight items. With the weights below (total 1,000, two threads) heavy
  // is over 1000 / 16 = 62.
  const std::vector<std::uint64_t> mixed = {10, 10, 10, 300, 10, 500, 10, 150};
  const Case cases[] = {
      {"no weights: list order", {}, 4, 6, {0, 1, 2, 3, 4, 5}, {6, 7}},
      {"even weights: list order", {5, 5, 5, 5, 5, 5, 5, 5}, 1, 8, {0, 1, 2, 3, 4, 5, 6, 7}, {}},
      {"heaviest first, then in order", mixed, 2, 8, {5, 3, 7, 0, 1, 2, 4, 6}, {}},
      {"a heavy item past the window waits for it", mixed, 2, 5, {3, 0, 1, 2, 4}, {5, 7, 6}},
      {"equal heavy items keep their order", {0, 100, 0, 100, 0, 0, 0, 0}, 1, 8,
       {1, 3, 0, 2, 4, 5, 6, 7}, {}},
      {"all weights 0", {0, 0, 0}, 3, 3, {0, 1, 2}, {3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOrder order(8);
    if (!c.weights.empty()) order.ChooseHeavy(c.weights, c.jobs);
    EXPECT_EQ(Drain(&order, c.first_end), c.first);
    EXPECT_EQ(order.AllStarted(), c.rest.empty());
    EXPECT_EQ(Drain(&order, 100), c.rest);
    EXPECT_TRUE(order.AllStarted());
    EXPECT_EQ(order.Next(100), StartOrder::kNone);
  }
}
