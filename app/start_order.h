// The order the items of a run start in: the heavy ones first, the
// heaviest first, each as soon as it is within the window of items that may
// be under way; the others in list order. A long item met late would hold
// up the end of the run: started first, it runs beside the others.
#ifndef RUKC_APP_START_ORDER_H_
#define RUKC_APP_START_ORDER_H_

#include <cstddef>
#include <cstdint>
#include <vector>

class StartOrder {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Items 0 to count - 1, all in list order until ChooseHeavy.
  explicit StartOrder(std::size_t count) : count_(count) {}

  // Takes how much work each item is (`weights`, one per item) for a run
  // on `jobs` threads: heavy is each item of more than an eighth of a
  // thread's share of the whole.
  void ChooseHeavy(const std::vector<std::uint64_t>& weights, unsigned jobs);

  // The item to start now, of those before `end`, marked as started; kNone
  // when none of them is left.
  std::size_t Next(std::size_t end);

  bool AllStarted() const { return started_count_ == count_; }

 private:
  std::size_t count_;
  std::size_t next_ = 0;  // the next item in list order
  std::size_t started_count_ = 0;
  std::vector<std::size_t> heavy_;  // the heaviest first
  std::size_t heavy_first_ = 0;     // those before it have all started
  std::vector<bool> started_;       // kept only when there are heavy items
};

#endif  // RUKC_APP_START_ORDER_H_
