#include "app/unique_keywords.h"

void UniqueKeywords::Write(std::string_view keywords) {
  new_ones_.clear();
  std::size_t start = 0;
  while (start < keywords.size()) {
    std::size_t end = keywords.find('\n', start);
    if (end == std::string_view::npos) end = keywords.size();
    std::string_view name = keywords.substr(start, end - start);
    if (written_.Insert(name)) new_ones_.append(keywords.substr(start, end + 1 - start));
    start = end + 1;
  }
  if (!new_ones_.empty()) target_->Write(new_ones_);
}
