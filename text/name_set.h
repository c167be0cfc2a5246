// NameSet: the names a run has written, each once, held compactly: the
// names one after another in blocks that never move, and an open-addressing
// index of one byte of hash and a four-byte position a slot.
#ifndef RUKC_TEXT_NAME_SET_H_
#define RUKC_TEXT_NAME_SET_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class NameSet {
 public:
  // Adds `name` unless it is held; true when it was not held. A name the
  // set has no room for (one over kMaxName bytes, or past 4 GB of names) is
  // not kept and counts as new every time. When memory runs out it throws
  // std::bad_alloc and the set is as it was.
  bool Insert(std::string_view name);
  std::size_t size() const { return count_; }

  static constexpr std::size_t kMaxName = 65535 - 3;

 private:
  static constexpr std::size_t kBlockSize = 64 * 1024;
  static constexpr std::uint32_t kNoRoom = UINT32_MAX;

  // The name stored at `position` (block index times kBlockSize plus the
  // offset of its length).
  std::string_view NameAt(std::uint32_t position) const;
  // Stores `name` and gives its position; kNoRoom when it cannot.
  std::uint32_t Store(std::string_view name);
  // Points an empty slot of `hash` at `position`.
  void Index(std::uint64_t hash, std::uint32_t position);
  // Indexes every name held anew in `slots` slots.
  void MakeIndex(std::size_t slots);

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<std::uint32_t> used_;  // bytes used of each block
  // The index: tags_[i] is 0 for an empty slot, else 0x80 and seven bits of
  // the name's hash; positions_[i] where the name is stored. A power of two
  // in size, at most seven eighths full.
  std::vector<std::uint8_t> tags_;
  std::vector<std::uint32_t> positions_;
  std::size_t count_ = 0;
};

#endif  // RUKC_TEXT_NAME_SET_H_
