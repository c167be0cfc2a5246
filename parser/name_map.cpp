#include "parser/name_map.h"

#include <algorithm>
#include <functional>

namespace {

constexpr std::size_t kFirstSlots = 64;

std::size_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

}  // namespace

std::size_t NameMap::SlotOf(std::string_view key) const {
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = HashOf(key) & mask;; i = (i + 1) & mask) {
    std::uint32_t held = slots_[i];
    if (held == 0 || KeyAt(entries_[held - 1]) == key) return i;
  }
}

std::size_t NameMap::IndexOf(std::string_view key) const {
  if (!indexed_) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (KeyAt(entries_[i]) == key) return i;
    }
    return entries_.size();
  }
  std::uint32_t held = slots_[SlotOf(key)];
  return held == 0 ? entries_.size() : held - 1;
}

void NameMap::Index(std::size_t entry) {
  if (entries_.size() * 2 > slots_.size()) {
    // Grown, or first built: every entry so far goes in anew.
    std::size_t size = std::max(kFirstSlots, slots_.size() * 2);
    while (entries_.size() * 2 > size) size *= 2;
    slots_.assign(size, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      slots_[SlotOf(KeyAt(entries_[i]))] = static_cast<std::uint32_t>(i + 1);
    }
    return;
  }
  slots_[SlotOf(KeyAt(entries_[entry]))] = static_cast<std::uint32_t>(entry + 1);
}

bool NameMap::Add(std::string_view key, std::string_view value) {
  if (IndexOf(key) != entries_.size()) return false;
  if (values_used_ == 0 || values_[values_used_ - 1] != value) {
    if (values_used_ == values_.size()) values_.emplace_back();
    values_[values_used_++].assign(value.data(), value.size());
  }
  entries_.emplace_back(keys_.size(), static_cast<std::uint32_t>(key.size()),
                        static_cast<std::uint32_t>(values_used_ - 1));
  keys_.append(key.data(), key.size());
  if (indexed_) {
    Index(entries_.size() - 1);
  } else if (entries_.size() > kLinearLimit) {
    indexed_ = true;
    slots_.clear();
    Index(entries_.size() - 1);
  }
  return true;
}

const std::string* NameMap::Find(std::string_view key) const {
  std::size_t i = IndexOf(key);
  return i == entries_.size() ? nullptr : &values_[entries_[i].value];
}

void NameMap::Clear() {
  keys_.clear();
  entries_.clear();
  values_used_ = 0;
  indexed_ = false;
}
