// The walk of a directory tree for source files.
#ifndef RUKC_DISCOVERY_DIRECTORY_SCAN_H_
#define RUKC_DISCOVERY_DIRECTORY_SCAN_H_

#include <functional>
#include <string>

#include "text/word_list.h"

// Appends to `result` the path (directory + "\" + name) of every file of
// `directory` and its subdirectories whose extension text (after the first
// dot of its name) is in the comma-separated `extensions`, ignoring case.
// Depth first, in the system's order: a subdirectory's files stand where it
// was met. Each directory is entered once, by the first path that leads to
// it, so links cannot make the walk loop or list a file twice. True when at
// least one path was appended.
bool ScanDirectory(const std::string& directory, const std::string& extensions,
                   WordList* result);

// The folders a walk could not read: each with the system's reason, told
// where it stands in the walk (after the paths found before it).
using FolderNotRead = std::function<void(const std::string& folder, const std::string& reason)>;

// The same walk, handing the paths over as they are found: `found` gets
// each batch in order (a folder's files before each of its subdirectories,
// then the rest) and may take the texts out of it. `not_read`, when given,
// is told of each folder that cannot be read, `directory` itself included
// (no such folder, no folder at all, no right, a path longer than the
// system takes).
bool ScanDirectory(const std::string& directory, const std::string& extensions,
                   const std::function<void(WordList* paths)>& found,
                   const FolderNotRead& not_read = nullptr);

#endif  // RUKC_DISCOVERY_DIRECTORY_SCAN_H_
