#include "app/unique_keywords.h"

#include <cstring>

namespace {

constexpr std::size_t kHashBytes = sizeof(std::uint64_t);

// How many names ahead of its insertion a name's slot is asked for: enough
// for the memory to answer meanwhile.
constexpr std::size_t kAhead = 8;

// The names looked up at a time: a piece of a megabyte holds tens of
// thousands, and a list of them all would be memory held for nothing.
constexpr std::size_t kNamesAtATime = 4096;

}  // namespace

void AppendHashedKeyword(std::string* out, std::string_view name) {
  std::uint64_t hash = NameSet::HashOf(name);
  char bytes[kHashBytes];
  std::memcpy(bytes, &hash, kHashBytes);
  out->append(bytes, kHashBytes).append(name).push_back('\n');
}

void UniqueKeywords::Write(std::string_view keywords) {
  new_ones_.clear();
  names_.clear();
  // A keyword: its hash, then its name up to the line feed.
  auto take = [this](std::string_view keyword) {
    std::uint64_t hash;
    std::memcpy(&hash, keyword.data(), kHashBytes);
    names_.push_back({keyword.substr(kHashBytes), hash});
    if (names_.size() == kNamesAtATime) LookUp();
  };
  std::size_t start = 0;
  if (!partial_.empty()) {
    std::size_t hash_left = partial_.size() < kHashBytes ? kHashBytes - partial_.size() : 0;
    std::size_t end = keywords.find('\n', hash_left);
    if (end == std::string_view::npos) {
      partial_.append(keywords);
      return;
    }
    joined_.assign(partial_).append(keywords.substr(0, end));
    partial_.clear();
    take(joined_);
    start = end + 1;
  }
  while (start < keywords.size()) {
    std::size_t end = keywords.find('\n', start + kHashBytes);
    if (end == std::string_view::npos) {
      // The rest of this keyword comes with the next bytes.
      partial_.assign(keywords.substr(start));
      break;
    }
    take(keywords.substr(start, end - start));
    start = end + 1;
  }
  LookUp();
}

void UniqueKeywords::LookUp() {
  // The names are known before they are looked up: each slot is asked for
  // a few names ahead, so that the lookups do not wait for memory in turn.
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (i + kAhead < names_.size()) written_.Prefetch(names_[i + kAhead].hash);
    if (written_.Insert(names_[i].name, names_[i].hash)) {
      new_ones_.append(names_[i].name).push_back('\n');
      ++written_count_;
    }
  }
  names_.clear();
  if (!new_ones_.empty()) target_->Write(new_ones_);
  new_ones_.clear();
}
