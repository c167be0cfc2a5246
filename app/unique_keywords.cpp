#include "app/unique_keywords.h"

void UniqueKeywords::Write(std::string_view keywords) {
  new_ones_.clear();
  std::size_t start = 0;
  while (start < keywords.size()) {
    std::size_t end = keywords.find('\n', start);
    if (end == std::string_view::npos) {
      // The rest of this name comes with the next bytes.
      partial_.append(keywords.substr(start));
      break;
    }
    std::string_view name = keywords.substr(start, end - start);
    if (!partial_.empty()) {
      partial_.append(name);
      name = partial_;
    }
    if (written_.Insert(name)) {
      new_ones_.append(name).push_back('\n');
      ++written_count_;
    }
    partial_.clear();
    start = end + 1;
  }
  if (!new_ones_.empty()) target_->Write(new_ones_);
}
