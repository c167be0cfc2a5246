#include <direct.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/host_files.h"
#include "platform/windows_handles.h"
#include "text/ascii_case.h"

namespace platform {
namespace {

// The identity of what `path` leads to, for a path of any length: one
// longer than the system's limit for these calls is made whole
// (GetFullPathNameW, which also takes "." and ".." steps as Windows does)
// and opened with the "\\?\" prefix.
FileId IdentityAnyLength(const std::string& path) {
  FileId id = IdentityOfPath(path);
  if (id.known || path.size() < MAX_PATH) return id;
  int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  if (length <= 0) return id;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], length);
  DWORD full_length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (full_length == 0) return id;
  std::wstring full(full_length, L'\0');
  full_length = GetFullPathNameW(wide.c_str(), full_length, &full[0], nullptr);
  full.resize(full_length);
  if (full.compare(0, 2, L"\\\\") == 0) {
    full = L"\\\\?\\UNC\\" + full.substr(2);
  } else {
    full = L"\\\\?\\" + full;
  }
  HANDLE handle = CreateFileW(full.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return id;
  id = IdentityOf(handle);
  CloseHandle(handle);
  return id;
}

}  // namespace

// The system finds a path as the core writes it: "\" or "/", any case.
std::string NativePath(const std::string& path) { return path; }
std::string ExactNativePath(const std::string& path) { return path; }

bool FindEntries(const std::string& pattern, std::vector<DirEntry>* entries,
                 DirectoryWalk* walk, std::string* err) {
  entries->clear();
  std::size_t sep = pattern.find_last_of("\\/");
  std::string dir = sep == std::string::npos ? std::string() : pattern.substr(0, sep);
  std::string wildcard = sep == std::string::npos ? pattern : pattern.substr(sep + 1);
  bool every_entry = wildcard == "*.*";
  std::string extension;
  if (!every_entry) {
    if (wildcard.compare(0, 2, "*.") != 0) {
      if (err != nullptr) *err = ErrorText(ERROR_INVALID_NAME);
      return false;
    }
    extension = wildcard.substr(2);
  }
  if (every_entry && walk != nullptr) {
    // A junction or link back to a directory of the walk would never end.
    // An empty text or a bare drive stands for a root and gets its
    // separator: "C:" alone would name the drive's current directory.
    std::string self = dir;
    if (self.empty() || self.back() == ':') self.push_back('\\');
    FileId id = IdentityOfPath(self);
    if (id.known && !walk->Enter(id.volume, id.index)) return true;
  }

  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // An empty match is no failure: the folder is there, nothing in it fits.
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) return true;
    if (err != nullptr) *err = ErrorText(error);
    return false;
  }
  do {
    std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    bool is_directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (!every_entry && (is_directory || !HasExtension(name, extension))) {
      // The system also matches short 8.3 names ("x.dspx" as "X~1.DSP") and
      // directories; the pattern means regular files with that extension.
      continue;
    }
    // Windows opens a path as the core writes it: no host form to keep.
    entries->push_back(DirEntry{std::move(name), is_directory, std::string()});
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return true;
}

bool GetCurrentDir(std::string* dir, std::string* err) {
  char* text = _getcwd(nullptr, 0);
  if (text == nullptr) {
    if (err != nullptr) *err = ErrorText(GetLastError());
    return false;
  }
  *dir = text;
  std::free(text);
  return true;
}

bool IsSameFile(const std::string& keyword_file, const std::string& input) {
  if (keyword_file == input) return true;
  return IdentityAnyLength(keyword_file).SameFileAs(IdentityAnyLength(input));
}

bool IsSpecialFile(const std::string& path) { return IsDeviceOrPipe(path); }

std::uint64_t FileSizeOf(const std::string& path, const std::string&) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return 0;
  }
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string ErrorText(unsigned long code) {
  char text[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(code), 0, text, sizeof(text), nullptr);
  std::string reason(text, length);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) {
    reason.pop_back();
  }
  return reason.empty() ? "error " + std::to_string(code) : reason;
}

std::string OutOfMemoryText() { return ErrorText(ERROR_NOT_ENOUGH_MEMORY); }

}  // namespace platform
