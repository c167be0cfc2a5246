#include "text/name_set.h"

#include <cstring>
#include <functional>

namespace {

constexpr std::size_t kFirstSlots = 1024;

std::size_t HashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

// The slot's tag: the hash's top seven bits and a bit that marks it used.
std::uint8_t TagOf(std::size_t hash) {
  return static_cast<std::uint8_t>(0x80 | (hash >> (sizeof(std::size_t) * 8 - 7)));
}

}  // namespace

std::string_view NameSet::NameAt(std::uint32_t position) const {
  const char* at = blocks_[position / kBlockSize].get() + position % kBlockSize;
  auto byte = [at](std::size_t i) { return static_cast<unsigned char>(at[i]); };
  // A length below 255 is one byte; a longer one follows 255 in two bytes.
  if (byte(0) < 255) return std::string_view(at + 1, byte(0));
  return std::string_view(at + 3, byte(1) | byte(2) << 8);
}

std::uint32_t NameSet::Store(std::string_view name) {
  std::size_t header = name.size() < 255 ? 1 : 3;
  if (name.size() > kMaxName) return kNoRoom;
  if (used_ + header + name.size() > kBlockSize) {
    if (blocks_.size() >= (std::size_t{UINT32_MAX} + 1) / kBlockSize) return kNoRoom;
    blocks_.emplace_back(new char[kBlockSize]);
    used_ = 0;
  }
  char* at = blocks_.back().get() + used_;
  if (header == 1) {
    at[0] = static_cast<char>(name.size());
  } else {
    at[0] = static_cast<char>(255);
    at[1] = static_cast<char>(name.size() & 0xFF);
    at[2] = static_cast<char>(name.size() >> 8);
  }
  if (!name.empty()) std::memcpy(at + header, name.data(), name.size());
  std::size_t position = (blocks_.size() - 1) * kBlockSize + used_;
  used_ += header + name.size();
  // The last position of the last block would read as kNoRoom: never used.
  return position == kNoRoom ? kNoRoom : static_cast<std::uint32_t>(position);
}

bool NameSet::Insert(std::string_view name) {
  if (tags_.empty()) {
    tags_.assign(kFirstSlots, 0);
    positions_.assign(kFirstSlots, 0);
  }
  std::size_t hash = HashOf(name);
  std::uint8_t tag = TagOf(hash);
  std::size_t mask = tags_.size() - 1;
  std::size_t i = hash & mask;
  for (; tags_[i] != 0; i = (i + 1) & mask) {
    if (tags_[i] == tag && NameAt(positions_[i]) == name) return false;
  }
  std::uint32_t position = Store(name);
  if (position == kNoRoom) return true;
  tags_[i] = tag;
  positions_[i] = position;
  if (++count_ * 8 > tags_.size() * 7) Grow();
  return true;
}

void NameSet::Grow() {
  std::vector<std::uint8_t> old_tags(tags_.size() * 2, 0);
  std::vector<std::uint32_t> old_positions(positions_.size() * 2, 0);
  old_tags.swap(tags_);
  old_positions.swap(positions_);
  std::size_t mask = tags_.size() - 1;
  for (std::size_t j = 0; j < old_tags.size(); ++j) {
    if (old_tags[j] == 0) continue;
    std::size_t i = HashOf(NameAt(old_positions[j])) & mask;
    while (tags_[i] != 0) i = (i + 1) & mask;
    tags_[i] = old_tags[j];
    positions_[i] = old_positions[j];
  }
}
