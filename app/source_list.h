// The paths of a run's sources. A directory walk may still be adding to it
// while the run reads the sources found so far, on several threads.
#ifndef RUKC_APP_SOURCE_LIST_H_
#define RUKC_APP_SOURCE_LIST_H_

#include <cstddef>
#include <mutex>
#include <string>
#include <utility>

#include "text/word_list.h"

class SourceList {
 public:
  SourceList() = default;
  explicit SourceList(WordList paths) : paths_(std::move(paths)) {}

  std::size_t size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_.size();
  }

  // A copy: the list may grow meanwhile.
  std::string operator[](std::size_t i) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_[i];
  }

  // Takes the texts of `more` at the end; gives the new size.
  std::size_t Append(WordList* more) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::string& path : *more) paths_.push_back(std::move(path));
    return paths_.size();
  }

 private:
  mutable std::mutex mutex_;
  WordList paths_;
};

#endif  // RUKC_APP_SOURCE_LIST_H_
