// The sources of a run, each as discovery found it (its path, the host's
// form of it, its kind). A directory walk may still be adding to the list
// while the run reads the sources found so far, on several threads. A
// failure of the walk takes an entry of its own, so that it is said in its
// place among the sources' messages, whatever the number of threads.
#ifndef RUKC_APP_SOURCE_LIST_H_
#define RUKC_APP_SOURCE_LIST_H_

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "reader/source_file.h"

class SourceList {
 public:
  SourceList() = default;
  explicit SourceList(std::vector<SourcePath> sources)
      : sources_(std::make_move_iterator(sources.begin()),
                 std::make_move_iterator(sources.end())) {}

  std::size_t size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sources_.size();
  }

  // Source i; an empty path for a note. Entries never move, so the
  // reference stays valid while the list grows.
  const SourcePath& operator[](std::size_t i) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sources_[i];
  }

  // The message of a note, with its line end; empty for a source.
  std::string note(std::size_t i) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = notes_.find(i);
    return found == notes_.end() ? std::string() : found->second;
  }

  // Takes the sources of `more` at the end; gives the new size.
  std::size_t Append(std::vector<SourcePath>* more) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (SourcePath& source : *more) sources_.push_back(std::move(source));
    return sources_.size();
  }

  // Takes a note, a message to say at this place; gives the new size.
  std::size_t AppendNote(std::string message) {
    std::lock_guard<std::mutex> lock(mutex_);
    notes_.emplace(sources_.size(), std::move(message));
    sources_.emplace_back();
    return sources_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<SourcePath> sources_;
  std::map<std::size_t, std::string> notes_;
};

#endif  // RUKC_APP_SOURCE_LIST_H_
