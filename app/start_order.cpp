#include "app/start_order.h"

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

std::size_t StartOrder::Next(std::size_t end, bool in_list_order) {
  end = std::min(end, started_.size());
  std::size_t pick = kNone;
  for (auto h = heavy_.begin(); h != heavy_.end() && !in_list_order; ++h) {
    if (h->second < end) {
      pick = h->second;
      heavy_.erase(h);
      break;
    }
  }
  if (pick == kNone) {
    while (next_ < end && started_[next_]) ++next_;
    if (next_ >= end) return kNone;
    pick = next_++;
    // A heavy item started in list order is no longer waiting.
    for (auto h = heavy_.begin(); h != heavy_.end(); ++h) {
      if (h->second == pick) {
        heavy_.erase(h);
        break;
      }
    }
  }
  started_[pick] = true;
  ++started_count_;
  return pick;
}

void StartOrder::Take(std::size_t i) {
  if (i >= started_.size() || started_[i]) return;
  for (auto h = heavy_.begin(); h != heavy_.end(); ++h) {
    if (h->second == i) {
      heavy_.erase(h);
      break;
    }
  }
  started_[i] = true;
  ++started_count_;
}
