// The paths of a run's sources. A directory walk may still be adding to it
// while the run reads the sources found so far, on several threads. A
// failure of the walk takes an entry of its own, so that it is said in its
// place among the sources' messages, whatever the number of threads.
#ifndef RUKC_APP_SOURCE_LIST_H_
#define RUKC_APP_SOURCE_LIST_H_

#include <cstddef>
#include <map>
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

  // A copy: the list may grow meanwhile. Empty for a note.
  std::string operator[](std::size_t i) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_[i];
  }

  // The message of a note, with its line end; empty for a path.
  std::string note(std::size_t i) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = notes_.find(i);
    return found == notes_.end() ? std::string() : found->second;
  }

  // Takes the texts of `more` at the end; gives the new size.
  std::size_t Append(WordList* more) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::string& path : *more) paths_.push_back(std::move(path));
    return paths_.size();
  }

  // Takes a note, a message to say at this place; gives the new size.
  std::size_t AppendNote(std::string message) {
    std::lock_guard<std::mutex> lock(mutex_);
    notes_.emplace(paths_.size(), std::move(message));
    paths_.emplace_back();
    return paths_.size();
  }

 private:
  mutable std::mutex mutex_;
  WordList paths_;
  std::map<std::size_t, std::string> notes_;
};

#endif  // RUKC_APP_SOURCE_LIST_H_
