// The order the items of a run start in: the heavy ones first, the
// heaviest first, each as soon as it is within the window of items that may
// be under way; the others in list order. A long item met late would hold
// up the end of the run: started first, it runs beside the others.
#ifndef RUKC_ORDERED_START_ORDER_H_
#define RUKC_ORDERED_START_ORDER_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class StartOrder {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  explicit StartOrder(std::size_t count = 0) { Grow(count); }

  // Items 0 to count - 1 are there; counts only grow.
  void Grow(std::size_t count);

  // Item i, there and not started, is heavy, of `weight` (the first word
  // on an item holds).
  void AddHeavy(std::size_t i, std::uint64_t weight);

  // The item to start now, of those before `end`, marked as started; kNone
  // when none of them is left.
  std::size_t Next(std::size_t end);

  // Marks item i, there and not started, as started, heavy or not.
  void Take(std::size_t i);

  bool AllStarted() const { return started_count_ == started_.size(); }
  bool IsStarted(std::size_t i) const { return i < started_.size() && started_[i]; }

 private:
  std::vector<bool> started_;  // one for each item there
  std::size_t next_ = 0;       // the next item in list order
  std::size_t started_count_ = 0;
  // Heavy items not started: weight and index, the heaviest first, and of
  // equal weight the first in the list.
  std::vector<std::pair<std::uint64_t, std::size_t>> heavy_;
};

#endif  // RUKC_ORDERED_START_ORDER_H_
