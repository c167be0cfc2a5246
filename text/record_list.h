// The record list: keyword records in the order the scans produced them,
// with an index of their names so that refusing a repeated name costs
// constant time, however many records a file yields.
#ifndef RUKC_TEXT_RECORD_LIST_H_
#define RUKC_TEXT_RECORD_LIST_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/word_list.h"

class RecordList {
 public:
  // The separator between a record's key (its name) and the rest.
  static constexpr char kSeparator = '\t';

  const WordList& records() const { return records_; }
  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  const std::string& operator[](std::size_t i) const { return records_[i]; }

  // True when a record with this name (text before the first TAB) is held.
  bool HasName(std::string_view name) const;
  void Append(std::string record);
  // Appends `record` unless a record with its name is held; true when it
  // was appended. One lookup for both the test and the index.
  bool AppendNew(const std::string& record);
  void Clear();
  // Hands over the records and leaves the list empty, its index freed.
  WordList TakeRecords();

 private:
  // The name index: open addressing over the records themselves, a slot
  // holding the low bits of a name's hash and the position of the first
  // record of that name. A header of a million names keeps it in a few MB
  // and mostly one cache miss a lookup.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t record_plus_one = 0;  // 0: empty
  };
  Slot* FindSlot(std::string_view name, std::uint32_t hash);
  // The slot of `name` with its hash: the one holding the name, or the
  // empty one where it would go.
  Slot* SlotOf(std::string_view name, std::uint32_t* hash);
  // Makes the empty `slot` point at record `position`.
  void Fill(Slot* slot, std::uint32_t hash, std::size_t position);
  void Grow();

  WordList records_;
  std::vector<Slot> slots_;  // a power of two in size, at most half used
  std::size_t names_ = 0;
};

// Appends `record` when `force` is set or when no record of the list has the
// same key (the part before the first `separator`). Returns true when it was
// appended. The index serves the TAB separator; any other separator walks
// the list.
bool AddUniqueRecord(RecordList* list, const std::string& record, char separator,
                     bool force);

#endif  // RUKC_TEXT_RECORD_LIST_H_
