#include "discovery/directory_scan.h"

#include <vector>

#include "text/ascii_case.h"
#include "text/file_kind.h"
#include "text/word_splitter.h"

namespace {

// One walk: the extensions it looks for, the folders it has entered, and
// the paths found and not yet handed over.
struct Walk {
  platform::FileSystem* files;
  WordList wanted;
  platform::DirectoryWalk entered;
  std::vector<SourcePath> batch;
  const std::function<void(std::vector<SourcePath>* found)>* found;
  const FolderNotRead* not_read;

  void HandOver() {
    if (batch.empty()) return;
    (*found)(&batch);
    batch.clear();
  }
};

bool ScanFolder(const std::string& directory, Walk* walk) {
  std::vector<platform::DirEntry> entries;
  std::string reason;
  if (!walk->files->FindEntries(directory + "\\*.*", &entries, &walk->entered, &reason)) {
    if (*walk->not_read) (*walk->not_read)(directory, reason);
    return false;
  }

  bool found = false;
  for (platform::DirEntry& entry : entries) {
    if (entry.name == "." || entry.name == "..") continue;
    std::string path = directory + "\\" + entry.name;
    if (entry.is_directory) {
      walk->HandOver();
      if (ScanFolder(path, walk)) found = true;
      continue;
    }
    // The text after the last dot: "config.win32.h" is a header.
    std::size_t dot = entry.name.rfind('.');
    if (dot == std::string::npos) continue;
    if (IsListedIgnoringCase(std::string_view(entry.name).substr(dot + 1), walk->wanted)) {
      FileKind kind = GetFileKind(entry.name);
      walk->batch.push_back(SourcePath{std::move(path), std::move(entry.host_path), kind});
      found = true;
    }
  }
  return found;
}

}  // namespace

bool ScanDirectory(platform::FileSystem& files, const std::string& directory,
                   const std::string& extensions,
                   const std::function<void(std::vector<SourcePath>* found)>& found,
                   const FolderNotRead& not_read) {
  Walk walk;
  walk.files = &files;
  if (!SplitByChar(extensions, &walk.wanted, ',')) return false;
  walk.found = &found;
  walk.not_read = &not_read;
  bool any = ScanFolder(directory, &walk);
  walk.HandOver();
  return any;
}
