#include "text/record_list.h"

#include <functional>

#include "text/room_for_one.h"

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
    if (slot.hash == hash && KeyOf((*this)[slot.record_plus_one - 1], kSeparator) == name) {
      return &slot;
    }
  }
}

RecordList::Slot* RecordList::SlotOf(std::string_view name, std::uint32_t* hash) {
  if (!indexed_) Reindex();
  if (slots_.empty()) slots_.resize(kFirstSlots);
  // Room for one more name first: what follows allocates nothing until
  // Push, so a failed allocation leaves the list as it was.
  if ((names_ + 1) * 2 > slots_.size()) Grow();
  *hash = HashOf(name);
  return FindSlot(name, *hash);
}

void RecordList::Fill(Slot* slot, std::uint32_t hash, std::size_t position) {
  slot->hash = hash;
  slot->record_plus_one = static_cast<std::uint32_t>(position + 1);
  ++names_;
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

void RecordList::Push(std::string_view record, RecordClass what) {
  // The three arrays grow together or not at all: the room for one more
  // entry first, so that running out of memory never leaves them of
  // different lengths (the keywords would be read past the end).
  MakeRoomForOne(&ends_);
  MakeRoomForOne(&classes_);
  if (!text_.empty() && record.data() >= text_.data() &&
      record.data() < text_.data() + text_.size()) {
    // A record of this list: copied first, as the buffer may move.
    std::string copy(record);
    text_.append(copy);
  } else {
    text_.append(record.data(), record.size());
  }
  ends_.push_back(text_.size());
  classes_.push_back(what);
}

void RecordList::Reindex() {
  // Sized for every record at once: only this allocation can fail, before
  // anything changes.
  std::size_t slots = kFirstSlots;
  while (slots < size() * 2 + 2) slots *= 2;
  std::vector<Slot>(slots).swap(slots_);
  names_ = 0;
  for (std::size_t i = 0; i < size(); ++i) {
    std::string_view name = KeyOf((*this)[i], kSeparator);
    std::uint32_t hash = HashOf(name);
    Slot* slot = FindSlot(name, hash);
    if (slot->record_plus_one == 0) Fill(slot, hash, i);
  }
  indexed_ = true;
}

void RecordList::Append(std::string_view record, RecordClass what) {
  // A name already held keeps pointing at its first record.
  std::uint32_t hash = 0;
  Slot* slot = SlotOf(KeyOf(record, kSeparator), &hash);
  Push(record, what);
  if (slot->record_plus_one == 0) Fill(slot, hash, size() - 1);
}

bool RecordList::AppendNew(std::string_view record, RecordClass what) {
  // A name already held costs a lookup and no copy of the record.
  std::uint32_t hash = 0;
  Slot* slot = SlotOf(KeyOf(record, kSeparator), &hash);
  if (slot->record_plus_one != 0) return false;
  Push(record, what);
  Fill(slot, hash, size() - 1);
  return true;
}

void RecordList::Clear() {
  text_.clear();
  ends_.clear();
  classes_.clear();
  names_ = 0;
  indexed_ = true;
  // A file of many names leaves a large index; the next file starts small.
  if (slots_.size() > kFirstSlots) {
    std::vector<Slot>().swap(slots_);
  } else {
    slots_.assign(slots_.size(), Slot());
  }
}

void RecordList::DropIndex() {
  std::vector<Slot>().swap(slots_);
  names_ = 0;
  indexed_ = false;
}

bool AddUniqueRecord(RecordList* list, std::string_view record, RecordClass what, bool force) {
  if (!force) return list->AppendNew(record, what);
  list->Append(record, what);
  return true;
}
