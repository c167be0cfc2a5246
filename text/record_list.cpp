#include "text/record_list.h"

bool RecordList::HasName(std::string_view name) const {
  return names_.find(std::string(name)) != names_.end();
}

void RecordList::Append(std::string record) {
  names_.emplace(KeyOf(record, kSeparator));
  records_.push_back(std::move(record));
}

bool RecordList::AppendNew(const std::string& record) {
  if (!names_.emplace(KeyOf(record, kSeparator)).second) return false;
  records_.push_back(record);
  return true;
}

void RecordList::Clear() {
  records_.clear();
  names_.clear();
}

bool AddUniqueRecord(RecordList* list, const std::string& record, char separator,
                     bool force) {
  if (!force && separator == RecordList::kSeparator) return list->AppendNew(record);
  if (!force) {
    std::string_view key = KeyOf(record, separator);
    bool held = separator == RecordList::kSeparator
                    ? list->HasName(key)
                    : HasKey(list->records(), key, separator);
    if (held) return false;
  }
  list->Append(record);
  return true;
}
