/*
 * An item is picked from a sorted list of weighted items first, then by a cursor over list order,
 * and one flag for each item keeps either way from starting it twice.
 */
#include "ordered/start_order.h"

#include <algorithm>

void StartOrder::Grow(std::size_t count) {
  if (count > started_.size()) started_.resize(count, false);
}

void StartOrder::AddHeavy(std::size_t i, std::uint64_t weight) {
  if (i >= started_.size() || started_[i]) return;
  for (const auto& waiting : heavy_) {
    if (waiting.second == i) return;
  }
  std::pair<std::uint64_t, std::size_t> item(weight, i);
  auto before = [](const std::pair<std::uint64_t, std::size_t>& a,
                   const std::pair<std::uint64_t, std::size_t>& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  };
  heavy_.insert(std::upper_bound(heavy_.begin(), heavy_.end(), item, before), item);
}

std::size_t StartOrder::Next(std::size_t end) {
  end = std::min(end, started_.size());
  // A heavy item at or past `end` keeps its place for a later call: with `end` 4 and items 9 and 2
  // waiting, 2 starts now.
  for (auto h = heavy_.begin(); h != heavy_.end(); ++h) {
    if (h->second < end) {
      // Copied out before Take, which erases the entry `h` points to.
      std::size_t pick = h->second;
      Take(pick);
      return pick;
    }
  }
  while (next_ < end && started_[next_]) ++next_;
  if (next_ >= end) return kNone;
  std::size_t pick = next_++;
  Take(pick);
  return pick;
}

void StartOrder::Take(std::size_t i) {
  if (i >= started_.size() || started_[i]) return;
  // A heavy item started is no longer waiting, whichever way it started.
  for (auto h = heavy_.begin(); h != heavy_.end(); ++h) {
    if (h->second == i) {
      heavy_.erase(h);
      break;
    }
  }
  started_[i] = true;
  ++started_count_;
}
