// The host's file-system services behind HostFileSystem(): directory
// enumeration, the current directory, file identities and path mapping.
// Only platform/ and its tests use them; the core goes through FileSystem.
//
// Paths are the core's texts joined with "\". On POSIX every "\" becomes "/"
// before use; a path that is read is looked up again ignoring the case of
// a-z, component by component, as Windows would find it, when it does not
// exist as written. A path that is deleted or created is used exactly as
// written. On Windows paths go to the system as they stand, and the entries
// come from FindFirstFileA/FindNextFileA in the order it gives.
#ifndef RUKC_PLATFORM_HOST_FILES_H_
#define RUKC_PLATFORM_HOST_FILES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/error_text.h"
#include "platform/file_system.h"

namespace platform {

// Enumerates the entries that `pattern` names: a directory text followed by
// "\*.*" (every entry but "." and "..") or by "\*.EXT" (regular files whose
// name ends in "." EXT, ignoring the case of a-z). Entries come in the
// system's order (on POSIX: names compared with a-z folded to A-Z, ties by
// bytes); none may match. With a `walk`, a directory it has entered before
// gives no entry, nor does one of the kernel's process tree (/proc), whose
// links lead back into the whole file system. False, with the system's
// reason in `err` when given, when the enumeration cannot start.
bool FindEntries(const std::string& pattern, std::vector<DirEntry>* entries,
                 DirectoryWalk* walk = nullptr, std::string* err = nullptr);

// The current working directory; false, with the system's reason in `err`
// when given, when it cannot be read.
bool GetCurrentDir(std::string* dir, std::string* err = nullptr);

// True when the keyword file and `input`, a file the run reads, name one
// file: the same path after the mapping each gets (exact for the keyword
// file, as read for the input), or, when both exist, the same identity
// (device and inode, volume and file index) of what each path leads to,
// links followed: a link at the keyword path has its target replaced. A
// path longer than the system takes whole is still followed to its file.
bool IsSameFile(const std::string& keyword_file, const std::string& input);

// True when a reading of `path` finds something that is neither a regular
// file nor a directory (a FIFO, device or socket, links followed).
bool IsSpecialFile(const std::string& path);

// The host's form of a core path as a reading opens it (the case looked up
// where the path does not exist as written).
std::string NativePath(const std::string& path);

// The host's form of a core path as it is deleted or created: separators
// mapped, no case lookup.
std::string ExactNativePath(const std::string& path);

// The size of the regular file a reading of `path` opens, or of
// `host_path` as it stands when not empty (links followed); 0 when there
// is none or it cannot be told.
std::uint64_t FileSizeOf(const std::string& path, const std::string& host_path = std::string());

}  // namespace platform

#endif  // RUKC_PLATFORM_HOST_FILES_H_
