#include "app/start_order.h"

#include <algorithm>

void StartOrder::ChooseHeavy(const std::vector<std::uint64_t>& weights, unsigned jobs) {
  std::uint64_t total = 0;
  for (std::uint64_t weight : weights) total += weight;
  std::uint64_t heavy = total / (8 * static_cast<std::uint64_t>(std::max(jobs, 1u)));
  heavy_.clear();
  for (std::size_t i = 0; i < weights.size() && i < count_; ++i) {
    if (heavy > 0 && weights[i] > heavy) heavy_.push_back(i);
  }
  std::stable_sort(heavy_.begin(), heavy_.end(),
                   [&weights](std::size_t a, std::size_t b) { return weights[a] > weights[b]; });
  if (!heavy_.empty()) started_.assign(count_, false);
}

std::size_t StartOrder::Next(std::size_t end) {
  end = std::min(end, count_);
  std::size_t pick = kNone;
  if (!heavy_.empty()) {
    while (heavy_first_ < heavy_.size() && started_[heavy_[heavy_first_]]) ++heavy_first_;
    for (std::size_t h = heavy_first_; h < heavy_.size(); ++h) {
      if (heavy_[h] < end && !started_[heavy_[h]]) {
        pick = heavy_[h];
        break;
      }
    }
    while (next_ < count_ && started_[next_]) ++next_;
  }
  if (pick == kNone) {
    if (next_ >= end) return kNone;
    pick = next_++;
  }
  if (!started_.empty()) started_[pick] = true;
  ++started_count_;
  return pick;
}
