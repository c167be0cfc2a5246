#include "parser/name_map.h"

std::size_t NameMap::IndexOf(std::string_view key) const {
  if (size_ <= kLinearLimit) {
    for (std::size_t i = 0; i < size_; ++i) {
      if (keys_[i] == key) return i;
    }
    return size_;
  }
  auto at = index_.find(key);
  return at == index_.end() ? size_ : at->second;
}

bool NameMap::Add(std::string_view key, std::string_view value) {
  if (IndexOf(key) != size_) return false;
  if (size_ == entries_.size()) entries_.emplace_back();
  Entry& entry = entries_[size_];
  entry.key.assign(key.data(), key.size());
  entry.value.assign(value.data(), value.size());
  keys_.push_back(entry.key);
  ++size_;
  if (size_ == kLinearLimit + 1) {
    for (std::size_t i = 0; i < size_; ++i) index_.emplace(entries_[i].key, i);
  } else if (size_ > kLinearLimit + 1) {
    index_.emplace(entry.key, size_ - 1);
  }
  return true;
}

bool NameMap::Find(std::string_view key, std::string* value) const {
  const std::string* found = Find(key);
  if (found == nullptr) return false;
  value->assign(*found);
  return true;
}

const std::string* NameMap::Find(std::string_view key) const {
  std::size_t i = IndexOf(key);
  return i == size_ ? nullptr : &entries_[i].value;
}

void NameMap::Clear() {
  size_ = 0;
  keys_.clear();
  if (!index_.empty()) index_.clear();
}
