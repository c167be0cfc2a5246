// The record list: keyword records in the order the scans produced them,
// with an index of their names so that refusing a repeated name costs
// constant time, however many records a file yields.
#ifndef RUKC_TEXT_RECORD_LIST_H_
#define RUKC_TEXT_RECORD_LIST_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "text/word_list.h"

// What a record names, for the kinds of keyword a run writes: decided by
// the scan that makes the record and held beside it (its text does not
// show it). Each is a bit of a mask of the classes a run chooses.
enum class RecordClass : std::uint8_t {
  kMacroOrType = 1,  // macros, classes, structures, tags, enumerations, types, enumerators
  kFunction = 2,     // external and inline functions, functions declared outside a class
  kMethod = 4,       // methods: declared or defined in a class body, or named with "::"
  kVariable = 8,     // variables and arrays
};

class RecordList {
 public:
  // The separator between a record's key (its name) and the rest.
  static constexpr char kSeparator = '\t';

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // Record `i`, valid until the list next changes.
  std::string_view operator[](std::size_t i) const {
    std::size_t start = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_.data() + start, ends_[i] - start);
  }
  RecordClass class_of(std::size_t i) const { return classes_[i]; }

  // The records in order, as views valid until the list next changes.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;
    Iterator(const RecordList* list, std::size_t i) : list_(list), i_(i) {}
    std::string_view operator*() const { return (*list_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return i_ == other.i_; }
    bool operator!=(const Iterator& other) const { return i_ != other.i_; }

   private:
    const RecordList* list_;
    std::size_t i_;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size()); }
  // Each change either happens whole or, when memory runs out (it throws
  // std::bad_alloc), not at all: the list stays as it was.
  void Append(std::string_view record, RecordClass what);
  // Appends `record` unless a record with its name is held; true when it
  // was appended. One lookup for both the test and the index.
  bool AppendNew(std::string_view record, RecordClass what);
  void Clear();
  // Frees the name index and keeps the records, for a caller done adding:
  // a header of a million names writes its keywords without it. Adding
  // afterwards builds it again.
  void DropIndex();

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
  // Builds the index anew over the records held.
  void Reindex();
  void Push(std::string_view record, RecordClass what);

  // The records one after another, each ending where ends_ says: one
  // buffer for all instead of a string each.
  std::string text_;
  std::vector<std::size_t> ends_;
  std::vector<RecordClass> classes_;
  std::vector<Slot> slots_;  // a power of two in size, at most half used
  std::size_t names_ = 0;
  bool indexed_ = true;  // false after DropIndex until the next addition
};

// Appends `record` of class `what` when `force` is set or when no record of
// the list has the same name (the part before the first TAB). Returns true
// when it was appended.
bool AddUniqueRecord(RecordList* list, std::string_view record, RecordClass what, bool force);

#endif  // RUKC_TEXT_RECORD_LIST_H_
