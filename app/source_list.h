// The sources of a run, each as discovery found it (its path, the host's
// form of it where a listing gave one, its kind). A directory walk may
// still be adding to the list while the run reads the sources found so
// far, on several threads. A failure of the walk takes an entry of its
// own, so that it is said in its place among the sources' messages,
// whatever the number of threads. The paths are held one after another in
// one text: a tree of tens of thousands of files costs little.
#ifndef RUKC_APP_SOURCE_LIST_H_
#define RUKC_APP_SOURCE_LIST_H_

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "reader/source_file.h"
#include "text/room_for_one.h"

class SourceList {
 public:
  SourceList() = default;
  explicit SourceList(std::vector<SourcePath> sources) { Append(&sources); }

  std::size_t size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return kinds_.size();
  }

  // A copy of source i (the list may grow meanwhile); an empty path for a
  // note.
  SourcePath operator[](std::size_t i) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t start = i == 0 ? 0 : ends_[i - 1];
    SourcePath source{paths_.substr(start, ends_[i] - start), std::string(), kinds_[i]};
    auto host = host_paths_.find(i);
    if (host != host_paths_.end()) source.host_path = host->second;
    return source;
  }

  FileKind kind_of(std::size_t i) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return kinds_[i];
  }

  // The message of a note, with its line end; empty for a source.
  std::string note(std::size_t i) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = notes_.find(i);
    return found == notes_.end() ? std::string() : found->second;
  }

  // Takes the sources of `more` at the end; gives the new size.
  // Memory that runs out throws std::bad_alloc; the sources taken before
  // stay whole, each with its own path, host form and kind.
  std::size_t Append(std::vector<SourcePath>* more) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (SourcePath& source : *more) {
      std::map<std::size_t, std::string>::iterator host = host_paths_.end();
      if (!source.host_path.empty()) {
        host = host_paths_.emplace(kinds_.size(), std::move(source.host_path)).first;
      }
      try {
        Add(source.path, source.kind);
      } catch (...) {
        if (host != host_paths_.end()) host_paths_.erase(host);
        throw;
      }
    }
    return kinds_.size();
  }

  // Takes a note, a message to say at this place; gives the new size.
  std::size_t AppendNote(std::string message) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto note = notes_.emplace(kinds_.size(), std::move(message)).first;
    try {
      Add(std::string(), FileKind::Other);
    } catch (...) {
      notes_.erase(note);
      throw;
    }
    return kinds_.size();
  }

 private:
  // All or nothing: the room in the two arrays first.
  void Add(const std::string& path, FileKind kind) {
    MakeRoomForOne(&ends_);
    MakeRoomForOne(&kinds_);
    paths_.append(path);
    ends_.push_back(paths_.size());
    kinds_.push_back(kind);
  }

  mutable std::mutex mutex_;
  std::string paths_;
  std::vector<std::size_t> ends_;
  std::vector<FileKind> kinds_;
  std::map<std::size_t, std::string> host_paths_;  // the few with a host form
  std::map<std::size_t, std::string> notes_;
};

#endif  // RUKC_APP_SOURCE_LIST_H_
