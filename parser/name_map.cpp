#include "parser/name_map.h"

bool NameMap::Add(std::string_view key, std::string_view value) {
  auto at = entries_.lower_bound(key);
  if (at != entries_.end() && at->first == key) return false;
  entries_.emplace_hint(at, std::string(key), std::string(value));
  return true;
}

bool NameMap::Find(std::string_view key, std::string* value) const {
  const std::string* found = Find(key);
  if (found == nullptr) return false;
  value->assign(*found);
  return true;
}

const std::string* NameMap::Find(std::string_view key) const {
  auto at = entries_.find(key);
  return at == entries_.end() ? nullptr : &at->second;
}
