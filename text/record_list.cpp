#include "text/record_list.h"

#include <functional>

namespace {

constexpr std::size_t kFirstSlots = 64;

std::uint32_t HashOf(std::string_view name) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
}

}  // namespace

RecordList::Slot* RecordList::FindSlot(std::string_view name, std::uint32_t hash) {
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.record_plus_one == 0) return &slot;
    if (slot.hash == hash &&
        KeyOf(records_[slot.record_plus_one - 1], kSeparator) == name) {
      return &slot;
    }
  }
}

RecordList::Slot* RecordList::SlotOf(std::string_view name, std::uint32_t* hash) {
  if (slots_.empty()) slots_.resize(kFirstSlots);
  *hash = HashOf(name);
  return FindSlot(name, *hash);
}

void RecordList::Fill(Slot* slot, std::uint32_t hash, std::size_t position) {
  slot->hash = hash;
  slot->record_plus_one = static_cast<std::uint32_t>(position + 1);
  if (++names_ * 2 > slots_.size()) Grow();
}

void RecordList::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.record_plus_one == 0) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].record_plus_one != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

bool RecordList::HasName(std::string_view name) const {
  if (slots_.empty()) return false;
  return const_cast<RecordList*>(this)->FindSlot(name, HashOf(name))->record_plus_one != 0;
}

void RecordList::Append(std::string record) {
  records_.push_back(std::move(record));
  // A name already held keeps pointing at its first record.
  std::uint32_t hash = 0;
  Slot* slot = SlotOf(KeyOf(records_.back(), kSeparator), &hash);
  if (slot->record_plus_one == 0) Fill(slot, hash, records_.size() - 1);
}

bool RecordList::AppendNew(const std::string& record) {
  // A name already held costs a lookup and no copy of the record.
  std::uint32_t hash = 0;
  Slot* slot = SlotOf(KeyOf(record, kSeparator), &hash);
  if (slot->record_plus_one != 0) return false;
  records_.push_back(record);
  Fill(slot, hash, records_.size() - 1);
  return true;
}

void RecordList::Clear() {
  records_.clear();
  names_ = 0;
  // A file of many names leaves a large index; the next file starts small.
  if (slots_.size() > kFirstSlots) {
    std::vector<Slot>().swap(slots_);
  } else {
    slots_.assign(slots_.size(), Slot());
  }
}

WordList RecordList::TakeRecords() {
  WordList taken;
  taken.swap(records_);
  std::vector<Slot>().swap(slots_);
  names_ = 0;
  return taken;
}

bool AddUniqueRecord(RecordList* list, const std::string& record, char separator,
                     bool force) {
  if (!force && separator == RecordList::kSeparator) return list->AppendNew(record);
  if (!force && HasKey(list->records(), KeyOf(record, separator), separator)) return false;
  list->Append(record);
  return true;
}
