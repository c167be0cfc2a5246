#include "parser/name_map.h"

bool NameMap::Add(std::string_view key, std::string_view value) {
  auto at = entries_.lower_bound(key);
  if (at != entries_.end() && at->first == key) return false;
  entries_.emplace_hint(at, std::string(key), std::string(value));
  return true;
}

bool NameMap::Find(std::string_view key, std::string* value) const {
  auto at = entries_.find(key);
  if (at == entries_.end()) return false;
  value->assign(at->second);
  return true;
}
