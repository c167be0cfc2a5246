#include <direct.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/file_system.h"

namespace platform {
namespace {

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EndsWithExtension(const std::string& name, const std::string& extension) {
  if (name.size() <= extension.size()) return false;
  std::size_t dot = name.size() - extension.size() - 1;
  if (name[dot] != '.') return false;
  for (std::size_t i = 0; i < extension.size(); ++i) {
    if (FoldCase(name[dot + 1 + i]) != FoldCase(extension[i])) return false;
  }
  return true;
}

// A directory's identity: its volume and its file index.
struct DirId {
  DWORD volume;
  DWORD index_high;
  DWORD index_low;
  bool operator==(const DirId& other) const {
    return volume == other.volume && index_high == other.index_high &&
           index_low == other.index_low;
  }
};

bool GetDirId(const std::string& path, DirId* id) {
  HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  bool known = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  if (!known) return false;
  *id = DirId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

// The identities of the directories named by each leading part of `dir`.
// An empty part or a bare drive stands for a root and gets its separator:
// "C:" alone would name the drive's current directory.
std::vector<DirId> DirectoriesOnPath(const std::string& dir) {
  std::vector<DirId> ids;
  for (std::size_t end = 0; end <= dir.size(); ++end) {
    if (end != dir.size() && dir[end] != '\\' && dir[end] != '/') continue;
    std::string part = dir.substr(0, end);
    if (part.empty() || part.back() == ':') part.push_back('\\');
    DirId id;
    if (GetDirId(part, &id)) ids.push_back(id);
  }
  return ids;
}

}  // namespace

// The system finds a path as the core writes it: "\" or "/", any case.
std::string NativePath(const std::string& path) { return path; }

bool FindEntries(const std::string& pattern, std::vector<DirEntry>* entries) {
  entries->clear();
  std::size_t sep = pattern.find_last_of("\\/");
  std::string dir = sep == std::string::npos ? std::string() : pattern.substr(0, sep);
  std::string wildcard = sep == std::string::npos ? pattern : pattern.substr(sep + 1);
  bool every_entry = wildcard == "*.*";
  std::string extension;
  if (!every_entry) {
    if (wildcard.compare(0, 2, "*.") != 0) return false;
    extension = wildcard.substr(2);
  }

  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  std::vector<DirId> walked;
  bool walked_known = false;
  do {
    std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    bool is_directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (every_entry) {
      if (is_directory) {
        // A junction or link back to a directory of the walk would never end.
        if (!walked_known) {
          walked = DirectoriesOnPath(dir);
          walked_known = true;
        }
        DirId id;
        bool on_path = false;
        if (GetDirId(dir + "\\" + name, &id)) {
          for (const DirId& other : walked) on_path = on_path || other == id;
        }
        if (on_path) continue;
      }
    } else if (is_directory || !EndsWithExtension(name, extension)) {
      // The system also matches short 8.3 names ("x.dspx" as "X~1.DSP") and
      // directories; the pattern means regular files with that extension.
      continue;
    }
    entries->push_back(DirEntry{std::move(name), is_directory});
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return !entries->empty();
}

bool GetCurrentDir(std::string* dir) {
  char* text = _getcwd(nullptr, 0);
  if (text == nullptr) return false;
  *dir = text;
  std::free(text);
  return true;
}

bool RemoveFile(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  return std::remove(path.c_str()) == 0;
}

bool CreateUniqueFile(const std::string& directory, std::string* path) {
  path->clear();
  char name[MAX_PATH];
  // Makes the file as well, so the name stays ours.
  if (GetTempFileNameA(directory.empty() ? "." : directory.c_str(), "Ruk", 0, name) == 0) {
    return false;
  }
  *path = name;
  return true;
}

// One step: the file at `to` is never missing, even when the move fails.
bool ReplaceFile(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace platform
