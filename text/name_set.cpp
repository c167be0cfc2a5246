#include "text/name_set.h"

#include <cstring>

#include "text/room_for_one.h"

namespace {

constexpr std::size_t kFirstSlots = 1024;

}  // namespace

// A hash of a short text, eight bytes a step: names are mostly a dozen or
// two bytes, and the set hashes each name the run writes. A name that
// collides costs a comparison, never a wrong answer.
std::uint64_t NameSet::HashOf(std::string_view name) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t hash = 0x243F6A8885A308D3ull ^ (name.size() * kMultiplier);
  const char* at = name.data();
  std::size_t left = name.size();
  for (; left >= 8; at += 8, left -= 8) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 32;
  }
  if (left > 0) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, left);
    hash = (hash ^ word) * kMultiplier;
  }
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9ull;
  return hash ^ (hash >> 32);
}

namespace {

// A stored name: its length, one byte below 255, else 255 and two bytes.
std::size_t HeaderOf(std::size_t size) { return size < 255 ? 1 : 3; }

}  // namespace

std::string_view NameSet::NameAt(std::uint32_t position) const {
  const char* at = blocks_[position / kBlockSize].get() + position % kBlockSize;
  auto byte = [at](std::size_t i) { return static_cast<unsigned char>(at[i]); };
  if (byte(0) < 255) return std::string_view(at + 1, byte(0));
  return std::string_view(at + 3, byte(1) | byte(2) << 8);
}

std::uint32_t NameSet::Store(std::string_view name) {
  std::size_t header = HeaderOf(name.size());
  if (name.size() > kMaxName) return kNoRoom;
  if (blocks_.empty() || used_.back() + header + name.size() > kBlockSize) {
    if (blocks_.size() >= (std::size_t{UINT32_MAX} + 1) / kBlockSize) return kNoRoom;
    // Everything that can fail first: the block and the room for it in
    // both lists, so that the lists stay of one length.
    std::unique_ptr<char[]> block(new char[kBlockSize]);
    MakeRoomForOne(&blocks_);
    MakeRoomForOne(&used_);
    blocks_.push_back(std::move(block));
    used_.push_back(0);
  }
  std::size_t offset = used_.back();
  char* at = blocks_.back().get() + offset;
  if (header == 1) {
    at[0] = static_cast<char>(name.size());
  } else {
    at[0] = static_cast<char>(255);
    at[1] = static_cast<char>(name.size() & 0xFF);
    at[2] = static_cast<char>(name.size() >> 8);
  }
  if (!name.empty()) std::memcpy(at + header, name.data(), name.size());
  used_.back() = static_cast<std::uint32_t>(offset + header + name.size());
  std::size_t position = (blocks_.size() - 1) * kBlockSize + offset;
  // The last position of the last block would read as kNoRoom: never used.
  return position == kNoRoom ? kNoRoom : static_cast<std::uint32_t>(position);
}

bool NameSet::Insert(std::string_view name, std::uint64_t hash) {
  // The index has room for one more name before anything changes: a failed
  // allocation leaves the set as it was.
  if (slots_.empty()) {
    MakeIndex(kFirstSlots);
  } else if ((count_ + 1) * 8 > slots_.size() * 7) {
    MakeIndex(slots_.size() * 2);
  }
  const std::uint64_t upper = std::uint64_t{SlotHash(hash)} << 32;
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = SlotHash(hash) & mask;
  for (; slots_[i] != kEmpty; i = (i + 1) & mask) {
    std::uint64_t slot = slots_[i];
    if ((slot & 0xFFFFFFFF00000000ull) == upper && NameAt(static_cast<std::uint32_t>(slot)) == name) {
      return false;
    }
  }
  std::uint32_t position = Store(name);
  if (position == kNoRoom) return true;
  slots_[i] = upper | position;
  ++count_;
  return true;
}

void NameSet::MakeIndex(std::size_t slots) {
  // Each slot holds what places it: the old index is read in order, and no
  // name is read again. It goes once the new one is whole.
  std::vector<std::uint64_t> index(slots, kEmpty);
  const std::size_t mask = slots - 1;
  for (std::uint64_t slot : slots_) {
    if (slot == kEmpty) continue;
    std::size_t i = static_cast<std::uint32_t>(slot >> 32) & mask;
    while (index[i] != kEmpty) i = (i + 1) & mask;
    index[i] = slot;
  }
  slots_.swap(index);
}
