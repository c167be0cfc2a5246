#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/statfs.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/host_files.h"
#include "text/ascii_case.h"
#include "text/shift_jis.h"

namespace platform {
namespace {

// The kernel's process tree: its links (/proc/N/root, /proc/N/cwd) lead
// into the whole file system, and no source lives there.
bool IsProcessTree([[maybe_unused]] DIR* stream) {
#if defined(__linux__)
  constexpr long kProcSuperMagic = 0x9fa0;
  struct statfs info;
  return fstatfs(dirfd(stream), &info) == 0 && static_cast<long>(info.f_type) == kProcSuperMagic;
#else
  return false;
#endif
}

// The entries of a directory but "." and "..", in the system's order,
// each with the type the directory gives for it (DT_UNKNOWN where it
// gives none).
struct NameAndType {
  std::string name;
  unsigned char type;
};

// With a `walk`, a directory entered before, or one of the process tree,
// is read as empty. False, with errno, when it cannot be read.
bool ReadEntries(const std::string& dir, std::vector<NameAndType>* entries,
                 DirectoryWalk* walk = nullptr) {
  DIR* stream = opendir(dir.empty() ? "." : dir.c_str());
  if (stream == nullptr) return false;
  if (walk != nullptr) {
    struct stat info;
    if (fstat(dirfd(stream), &info) != 0) {
      int error = errno;
      closedir(stream);
      errno = error;
      return false;
    }
    if (!walk->Enter(info.st_dev, info.st_ino) || IsProcessTree(stream)) {
      closedir(stream);
      return true;
    }
  }
  while (dirent* entry = readdir(stream)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") entries->push_back(NameAndType{std::move(name), entry->d_type});
  }
  closedir(stream);
  std::sort(entries->begin(), entries->end(),
            [](const NameAndType& a, const NameAndType& b) { return NameBefore(a.name, b.name); });
  return true;
}

bool ReadNames(const std::string& dir, std::vector<std::string>* names) {
  std::vector<NameAndType> entries;
  if (!ReadEntries(dir, &entries)) return false;
  for (NameAndType& entry : entries) names->push_back(std::move(entry.name));
  return true;
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Every "\" becomes "/", or, with `skip_second_bytes`, every "\" that is
// not the second byte of a Shift_JIS character (0x83 0x5C, 0x95 0x5C).
std::string ToSlashes(std::string path, bool skip_second_bytes) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (skip_second_bytes && IsLeadByte(path[i])) {
      ++i;
    } else if (path[i] == '\\') {
      path[i] = '/';
    }
  }
  return path;
}

// Finds each missing component by a match that ignores the case of a-z;
// from the first component without a match on, the rest stays as written.
std::string ResolveCase(const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  std::string resolved;
  std::size_t start = 0;
  if (path[0] == '/') {
    resolved = "/";
    start = 1;
  }
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string component = path.substr(start, slash - start);
    std::string candidate = resolved + component;
    if (!component.empty() && component != "." && component != ".." && !Exists(candidate)) {
      std::vector<std::string> names;
      bool found = false;
      if (ReadNames(resolved, &names)) {
        for (const std::string& name : names) {
          if (EqualsNameIgnoringCase(name, component)) {
            candidate = resolved + name;
            found = true;
            break;
          }
        }
      }
      if (!found) return candidate + path.substr(slash);
    }
    resolved = candidate;
    if (slash == path.size()) break;
    resolved.push_back('/');
    start = slash + 1;
  }
  return resolved;
}

// A directory text without a "/" lies in the working directory, which exists.
bool ParentExists(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return true;
  return Exists(slash == 0 ? std::string("/") : path.substr(0, slash));
}

std::string Unchanged(const std::string& path) { return path; }

// stat() for a path of any length: one that the system does not take whole
// is followed a component at a time from the folder it starts in, the way
// the system's own lookup goes (links followed, ".." from where a link led).
bool StatAnyLength(const std::string& path, struct stat* info) {
  if (stat(path.c_str(), info) == 0) return true;
  if (errno != ENAMETOOLONG || path.empty()) return false;
#if defined(O_PATH)
  constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
  constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
  int folder = open(path[0] == '/' ? "/" : ".", kFolderFlags);
  std::size_t start = 0;
  bool found = folder >= 0;
  while (found) {
    while (start < path.size() && path[start] == '/') ++start;
    std::size_t slash = path.find('/', start);
    std::string component = path.substr(start, slash == std::string::npos ? slash : slash - start);
    if (slash == std::string::npos || path.find_first_not_of('/', slash) == std::string::npos) {
      // The last component: what it leads to, links followed.
      found = fstatat(folder, component.empty() ? "." : component.c_str(), info, 0) == 0;
      break;
    }
    int next = openat(folder, component.c_str(), kFolderFlags);
    close(folder);
    folder = next;
    found = folder >= 0;
    start = slash + 1;
  }
  int error = errno;
  if (folder >= 0) close(folder);
  errno = error;
  return found;
}

// A 0x5C byte after a byte of 0x81..0x9F or 0xE0..0xFC is the second byte of
// a Shift_JIS character (表) or, in a UTF-8 name (ト is E3 83 88), a separator
// after a character. The file system tells: the path as every "\" a
// separator is tried first, then the Shift_JIS reading; a reading counts when
// it names an entry, or a new one in an existing directory.
std::string MapSeparators(const std::string& path, std::string (*resolve)(const std::string&)) {
  std::string plain = resolve(ToSlashes(path, false));
  if (path.find('\\') == std::string::npos || Exists(plain)) return plain;
  std::string shift_jis = resolve(ToSlashes(path, true));
  if (shift_jis == plain) return plain;
  if (Exists(shift_jis)) return shift_jis;
  if (!ParentExists(plain) && ParentExists(shift_jis)) return shift_jis;
  return plain;
}

}  // namespace

std::string NativePath(const std::string& path) { return MapSeparators(path, ResolveCase); }

std::string ExactNativePath(const std::string& path) { return MapSeparators(path, Unchanged); }

bool FindEntries(const std::string& pattern, std::vector<DirEntry>* entries,
                 DirectoryWalk* walk, std::string* err) {
  entries->clear();
  std::size_t sep = pattern.find_last_of("\\/");
  std::string dir_text = sep == std::string::npos ? std::string() : pattern.substr(0, sep);
  std::string wildcard = sep == std::string::npos ? pattern : pattern.substr(sep + 1);
  // An empty directory text names the root, as "\*.*" does on Windows.
  std::string dir = NativePath(dir_text.empty() ? std::string("/") : dir_text);
  bool every_entry = wildcard == "*.*";
  std::string extension;
  if (!every_entry) {
    if (wildcard.compare(0, 2, "*.") != 0) {
      if (err != nullptr) *err = std::strerror(EINVAL);
      return false;
    }
    extension = wildcard.substr(2);
  }

  std::vector<NameAndType> names;
  if (!ReadEntries(dir, &names, every_entry ? walk : nullptr)) {
    if (err != nullptr) *err = std::strerror(errno);
    return false;
  }
  std::string base = dir.back() == '/' ? dir : dir + "/";
  // Where the folder's text maps to its path plainly ("\" to "/"), an open
  // finds each entry by that mapping at once: its host form need not be
  // kept. Only a folder found by a look-up (letter case, a 0x5C second
  // byte) gives its entries the host's form, and so does a name that holds
  // a "\" itself ("a\b.h" is one file here, which the mapping would make
  // "a/b.h").
  bool plain = dir == ToSlashes(dir_text.empty() ? std::string("/") : dir_text, false);
  for (NameAndType& entry : names) {
    std::string& name = entry.name;
    // The directory gives the type of most entries; links and the rest
    // need a stat. Whether a directory was entered before is told when
    // it is entered.
    bool is_directory = entry.type == DT_DIR, is_regular = entry.type == DT_REG;
    if (entry.type != DT_REG && entry.type != DT_DIR) {
      struct stat info;
      bool known = stat((base + name).c_str(), &info) == 0;
      is_directory = known && S_ISDIR(info.st_mode);
      is_regular = known && S_ISREG(info.st_mode);
    }
    if (!every_entry && (!is_regular || !HasExtension(name, extension))) continue;
    bool mapped = plain && name.find('\\') == std::string::npos;
    std::string host_path = mapped ? std::string() : base + name;
    entries->push_back(DirEntry{std::move(name), is_directory, std::move(host_path)});
  }
  return true;
}

bool GetCurrentDir(std::string* dir, std::string* err) {
  std::vector<char> buffer(256);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) {
      if (err != nullptr) *err = std::strerror(errno);
      return false;
    }
    buffer.resize(buffer.size() * 2);
  }
  *dir = buffer.data();
  return true;
}

bool IsSameFile(const std::string& keyword_file, const std::string& input) {
  std::string keyword = ExactNativePath(keyword_file);
  std::string other = NativePath(input);
  if (keyword == other) return true;
  struct stat keyword_info, other_info;
  return StatAnyLength(keyword, &keyword_info) && StatAnyLength(other, &other_info) &&
         keyword_info.st_dev == other_info.st_dev && keyword_info.st_ino == other_info.st_ino;
}

bool IsSpecialFile(const std::string& path) {
  struct stat info;
  return StatAnyLength(NativePath(path), &info) && !S_ISREG(info.st_mode) &&
         !S_ISDIR(info.st_mode);
}

std::uint64_t FileSizeOf(const std::string& path, const std::string& host_path) {
  // As written first, as a reading opens it; only a path that is not there
  // is looked up again.
  struct stat info;
  if (!host_path.empty()) {
    if (stat(host_path.c_str(), &info) != 0) return 0;
  } else if (stat(ToSlashes(path, false).c_str(), &info) != 0 &&
             stat(NativePath(path).c_str(), &info) != 0) {
    return 0;
  }
  return S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
}

std::string ErrorText(unsigned long code) { return std::strerror(static_cast<int>(code)); }
std::string OutOfMemoryText() { return std::strerror(ENOMEM); }

}  // namespace platform
