#include "discovery/directory_scan.h"

#include <vector>

#include "platform/file_system.h"
#include "text/ascii_case.h"
#include "text/word_splitter.h"

namespace {

bool ScanFolder(const std::string& directory, const WordList& wanted, platform::DirectoryWalk* walk,
                WordList* result) {
  std::vector<platform::DirEntry> entries;
  if (!platform::FindEntries(directory + "\\*.*", &entries, walk)) return false;

  bool found = false;
  for (const platform::DirEntry& entry : entries) {
    if (entry.name == "." || entry.name == "..") continue;
    std::string path = directory + "\\" + entry.name;
    if (entry.is_directory) {
      if (ScanFolder(path, wanted, walk, result)) found = true;
      continue;
    }
    std::size_t dot = entry.name.find('.');
    if (dot == std::string::npos) continue;
    if (IsListedIgnoringCase(std::string_view(entry.name).substr(dot + 1), wanted)) {
      result->push_back(std::move(path));
      found = true;
    }
  }
  return found;
}

}  // namespace

bool ScanDirectory(const std::string& directory, const std::string& extensions,
                   WordList* result) {
  WordList wanted;
  if (!SplitByChar(extensions, &wanted, ',')) return false;
  platform::DirectoryWalk walk;
  return ScanFolder(directory, wanted, &walk, result);
}
