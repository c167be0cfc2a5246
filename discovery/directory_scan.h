// The walk of a directory tree for source files.
#ifndef RUKC_DISCOVERY_DIRECTORY_SCAN_H_
#define RUKC_DISCOVERY_DIRECTORY_SCAN_H_

#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "reader/source_file.h"

// The folders a walk could not read: each with the system's reason, told
// where it stands in the walk (after the paths found before it).
using FolderNotRead = std::function<void(const std::string& folder, const std::string& reason)>;

// Walks `directory` and its subdirectories through `files` for every file
// whose extension text (after the last dot of its name) is in the
// comma-separated `extensions`, ignoring case, and hands each over as it is
// found: its path (directory + "\" + name), the host's form of it and the
// kind its name gives. `found` gets the files in batches, in order (a
// folder's files before each of its subdirectories, then the rest), and
// may take them out of the list. Depth first, in the system's order: a
// subdirectory's files stand where it was met. Each directory is entered
// once, by the first path that leads to it, so links cannot make the walk
// loop or list a file twice. `not_read`, when given, is told of each folder
// that cannot be read, `directory` itself included (no such folder, no
// folder at all, no right, a path longer than the system takes). True when
// at least one file was found.
bool ScanDirectory(platform::FileSystem& files, const std::string& directory,
                   const std::string& extensions,
                   const std::function<void(std::vector<SourcePath>* found)>& found,
                   const FolderNotRead& not_read = nullptr);

#endif  // RUKC_DISCOVERY_DIRECTORY_SCAN_H_
