#include "app/unique_keywords.h"

namespace {

// How many names ahead of its insertion a name's slot is asked for: enough
// for the memory to answer meanwhile.
constexpr std::size_t kAhead = 8;

}  // namespace

void UniqueKeywords::Write(std::string_view keywords) {
  new_ones_.clear();
  names_.clear();
  std::size_t start = 0;
  if (!partial_.empty()) {
    std::size_t end = keywords.find('\n');
    if (end == std::string_view::npos) {
      partial_.append(keywords);
      return;
    }
    joined_.assign(partial_).append(keywords.substr(0, end));
    partial_.clear();
    names_.push_back({joined_, NameSet::HashOf(joined_)});
    start = end + 1;
  }
  while (start < keywords.size()) {
    std::size_t end = keywords.find('\n', start);
    if (end == std::string_view::npos) {
      // The rest of this name comes with the next bytes.
      partial_.assign(keywords.substr(start));
      break;
    }
    std::string_view name = keywords.substr(start, end - start);
    names_.push_back({name, NameSet::HashOf(name)});
    start = end + 1;
  }
  // The names are known before they are looked up: each slot is asked for
  // a few names ahead, so that the lookups do not wait for memory in turn.
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (i + kAhead < names_.size()) written_.Prefetch(names_[i + kAhead].hash);
    if (written_.Insert(names_[i].name, names_[i].hash)) {
      new_ones_.append(names_[i].name).push_back('\n');
    }
  }
  if (!new_ones_.empty()) target_->Write(new_ones_);
}
