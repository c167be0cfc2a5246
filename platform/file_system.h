// File-system services of the host: directory enumeration, the current
// directory, deletion and replacement of files.
//
// Paths are the core's texts joined with "\". On POSIX every "\" becomes "/"
// before use, and a path that does not exist as written is looked up again
// ignoring the case of a-z, component by component, as Windows would find it.
// On Windows paths go to the system as they stand, and the entries come
// from FindFirstFileA/FindNextFileA in the order it gives.
#ifndef RUKC_PLATFORM_FILE_SYSTEM_H_
#define RUKC_PLATFORM_FILE_SYSTEM_H_

#include <string>
#include <vector>

// <windows.h> turns ReplaceFile into ReplaceFileA; the name here is ours.
#ifdef ReplaceFile
#undef ReplaceFile
#endif

namespace platform {

struct DirEntry {
  std::string name;
  bool is_directory = false;
};

// Enumerates the entries that `pattern` names: a directory text followed by
// "\*.*" (every entry but "." and "..") or by "\*.EXT" (regular files whose
// name ends in "." EXT, ignoring the case of a-z). Entries come in the
// system's order (on POSIX: names compared with a-z folded to A-Z, ties by
// bytes). A directory already on the path being walked is left out, so a
// link loop is not entered again. False when the enumeration cannot start
// or nothing matches.
bool FindEntries(const std::string& pattern, std::vector<DirEntry>* entries);

// The current working directory; false when it cannot be read.
bool GetCurrentDir(std::string* dir);

// Deletes the file at `path`; never a directory. False when nothing was deleted.
bool RemoveFile(const std::string& path);

// Creates a new empty file with a name of its own in `directory` (empty: the
// current working directory), with the permissions a newly created file
// gets, and sets `path` to it. False, with `path` empty, when no file can be
// created there.
bool CreateUniqueFile(const std::string& directory, std::string* path);

// Renames `from` to `to`, replacing a file at `to` in one step.
bool ReplaceFile(const std::string& from, const std::string& to);

// The host's form of a core path: what the layer opens for `path`.
std::string NativePath(const std::string& path);

}  // namespace platform

#endif  // RUKC_PLATFORM_FILE_SYSTEM_H_
