#include <windows.h>

#include "platform/host_files.h"
#include "platform/staged_file_calls.h"
#include "platform/windows_handles.h"
#include "text/shift_jis.h"

namespace platform {
namespace {

// The folder of a path in code page 932: a "\" that is the second byte of a
// character (表) separates nothing.
std::string FolderOf(const std::string& path) {
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsLeadByte(path[i])) {
      ++i;
    } else if (path[i] == '\\' || path[i] == '/' || path[i] == ':') {
      last = i;
    }
  }
  if (last == std::string::npos) return ".";
  // "C:\x" lies in "C:\", "C:x" in "C:", "\x" in "\".
  return path.substr(0, path[last] == ':' || last == 0 || path[last - 1] == ':' ? last + 1 : last);
}

// Where a link at `path` leads: true with the final path of its target and
// the target's identity, false with the system's code when it leads nowhere.
bool FollowLink(const std::string& path, std::string* target, FileId* id, unsigned long* error) {
  HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return false;
  }
  char name[32768];
  DWORD length = GetFinalPathNameByHandleA(handle, name, sizeof name, FILE_NAME_NORMALIZED);
  *id = IdentityOf(handle);
  *error = GetLastError();
  CloseHandle(handle);
  if (length == 0 || length >= sizeof name || !id->known) return false;
  target->assign(name, length);
  // "\\?\C:\dir\file": the plain form, which every call of the A family takes.
  if (target->compare(0, 4, "\\\\?\\") == 0 && target->size() > 6 && (*target)[5] == ':') {
    target->erase(0, 4);
  }
  return true;
}

// The code of the call that just failed; never 0, which would read as none.
bool Failed(unsigned long* error) {
  DWORD code = GetLastError();
  *error = code != 0 ? code : ERROR_WRITE_FAULT;
  return false;
}

HANDLE Of(HostHandle handle) { return reinterpret_cast<HANDLE>(handle); }

class WindowsStagedFileCalls final : public StagedFileCalls {
 public:
  bool Locate(const std::string& path, StagingPlace* place, unsigned long* error) override {
    if (path.empty()) {
      *error = ERROR_PATH_NOT_FOUND;
      return false;
    }
    place->target = path;
    DWORD attributes = GetFileAttributesA(path.c_str());
    bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    bool link = exists && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    bool directory = exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    bool device = IsDeviceOrPipe(path);
    if (link && !device) {
      // A link's target is replaced and the link stays; one that leads
      // nowhere or to a folder is refused.
      if (!FollowLink(path, &place->target, &place->replaces, error)) return false;
      DWORD target = GetFileAttributesA(place->target.c_str());
      if (target == INVALID_FILE_ATTRIBUTES) return Failed(error);
      directory = (target & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    if (directory) {
      *error = ERROR_ACCESS_DENIED;  // what opening a folder as a file gives
      return false;
    }
    if (device) {
      place->kind = StagingPlace::kInPlace;
    } else if (exists) {
      place->kind = StagingPlace::kReplace;
      if (!link) place->replaces = IdentityOfPath(path);
    } else {
      place->kind = StagingPlace::kNew;
    }
    return true;
  }

  bool OpenInPlace(const std::string& target, HostHandle* handle, unsigned long* error) override {
    HANDLE opened = CreateFileA(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return Failed(error);
    *handle = reinterpret_cast<HostHandle>(opened);
    return true;
  }

  // Windows makes no file without a name.
  bool CreateUnnamed(const std::string&, HostHandle*, unsigned long* error) override {
    *error = 0;
    return false;
  }
  bool Duplicate(HostHandle, HostHandle*, unsigned long* error) override {
    *error = ERROR_NOT_SUPPORTED;
    return false;
  }

  // GetTempFileNameA makes the file as well, so the name stays ours; it is
  // opened deletable while open, so that an interrupt can remove it.
  bool CreateNamed(const std::string& target, std::string* name, HostHandle* handle,
                   unsigned long* error) override {
    char made[MAX_PATH];
    if (GetTempFileNameA(FolderOf(target).c_str(), "Ruk", 0, made) == 0) {
      Failed(error);
      // A missing folder: what opening a file in it gives, not "invalid
      // directory name".
      if (*error == ERROR_DIRECTORY) *error = ERROR_PATH_NOT_FOUND;
      return false;
    }
    HANDLE opened = CreateFileA(made, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
      Failed(error);
      DeleteFileA(made);
      return false;
    }
    *name = made;
    *handle = reinterpret_cast<HostHandle>(opened);
    return true;
  }

  // The file takes the folder's permissions, as every new file there does.
  bool SetModeAndOwner(HostHandle, const StagingPlace&, unsigned long*) override { return true; }

  bool Write(HostHandle handle, const char* bytes, std::size_t size,
             unsigned long* error) override {
    while (size > 0) {
      DWORD piece = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
      DWORD done = 0;
      if (!WriteFile(Of(handle), bytes, piece, &done, nullptr) || done == 0) return Failed(error);
      bytes += done;
      size -= done;
    }
    return true;
  }

  bool Truncate(HostHandle handle, std::uint64_t size, unsigned long* error) override {
    LARGE_INTEGER length;
    length.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFilePointerEx(Of(handle), length, nullptr, FILE_BEGIN) || !SetEndOfFile(Of(handle))) {
      return Failed(error);
    }
    return true;
  }

  bool Sync(HostHandle handle, unsigned long* error) override {
    return FlushFileBuffers(Of(handle)) || Failed(error);
  }

  bool Close(HostHandle handle, unsigned long* error) override {
    return ::CloseHandle(Of(handle)) || Failed(error);
  }

  // Never asked for: without an unnamed file there is nothing to link.
  std::string NameBeside(const std::string&) override { return std::string(); }
  bool Link(HostHandle, const std::string&, unsigned long* error) override {
    *error = ERROR_NOT_SUPPORTED;
    return false;
  }

  // One step: the file at the path is never missing, even when the move
  // fails. Another run deleting or replacing the old file holds it for a
  // moment, and the move is refused meanwhile: it is tried again for half
  // a second.
  bool Rename(const std::string& from, const std::string& to, unsigned long* error) override {
    for (int attempt = 0;; ++attempt) {
      if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) return true;
      Failed(error);
      bool busy = *error == ERROR_ACCESS_DENIED || *error == ERROR_SHARING_VIOLATION;
      if (!busy || attempt == 20) return false;
      Sleep(25);
    }
  }

  bool Remove(const std::string& name, unsigned long* error) override {
    return DeleteFileA(name.c_str()) || Failed(error);
  }
};

}  // namespace

StagedFileCalls& HostStagedFileCalls() {
  static WindowsStagedFileCalls calls;
  return calls;
}

}  // namespace platform
