// NameSet: the names a run has written, each once, held compactly: the
// names one after another in blocks that never move, and an open-addressing
// index of eight bytes a slot (half of the name's hash and the position of
// the name), so that the index grows without reading a name again.
#ifndef RUKC_TEXT_NAME_SET_H_
#define RUKC_TEXT_NAME_SET_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class NameSet {
 public:
  // The hash Insert takes, which any thread may work out beforehand.
  static std::uint64_t HashOf(std::string_view name);

  // Adds `name` unless it is held; true when it was not held. `hash` is
  // HashOf(name). A name the set has no room for (one over kMaxName bytes,
  // or past 4 GB of names) is not kept and counts as new every time. When
  // memory runs out it throws std::bad_alloc and the set is as it was.
  bool Insert(std::string_view name, std::uint64_t hash);
  bool Insert(std::string_view name) { return Insert(name, HashOf(name)); }

  // Asks the processor for the slot of `hash` ahead of its Insert: a caller
  // with many names hides the wait for memory behind the names before.
  void Prefetch(std::uint64_t hash) const {
#if defined(__GNUC__)
    if (!slots_.empty()) __builtin_prefetch(&slots_[SlotHash(hash) & (slots_.size() - 1)]);
#else
    static_cast<void>(hash);
#endif
  }

  std::size_t size() const { return count_; }

  static constexpr std::size_t kMaxName = 65535 - 3;

 private:
  static constexpr std::size_t kBlockSize = 64 * 1024;
  static constexpr std::uint32_t kNoRoom = UINT32_MAX;
  // A slot: the upper half of the name's hash, then its position; an empty
  // one has the position kNoRoom, which no name has.
  static constexpr std::uint64_t kEmpty = UINT64_MAX;
  static std::uint32_t SlotHash(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

  // The name stored at `position` (block index times kBlockSize plus the
  // offset of its length).
  std::string_view NameAt(std::uint32_t position) const;
  // Stores `name` and gives its position; kNoRoom when it cannot.
  std::uint32_t Store(std::string_view name);
  // Moves every slot into a new index of `slots` slots.
  void MakeIndex(std::size_t slots);

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<std::uint32_t> used_;  // bytes used of each block
  // A power of two in size, at most seven eighths full.
  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
};

#endif  // RUKC_TEXT_NAME_SET_H_
