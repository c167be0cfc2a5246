#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "platform/host_files.h"
#include "platform/process_guards.h"
#include "platform/staged_file.h"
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

// The temporary file, open for writing in text mode; deletable while open,
// so that an interrupt can remove it. Null with the system's code.
std::FILE* OpenTemporary(const char* name, unsigned long* error) {
  HANDLE handle = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return nullptr;
  }
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_TEXT);
  if (fd < 0) {
    *error = ERROR_TOO_MANY_OPEN_FILES;
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "wt");
  if (stream == nullptr) {
    *error = ERROR_TOO_MANY_OPEN_FILES;
    _close(fd);
  }
  return stream;
}

// The system's code of a failed C runtime call.
unsigned long RuntimeError() {
  unsigned long code = _doserrno;
  return code != 0 ? code : ERROR_WRITE_FAULT;
}

}  // namespace

std::unique_ptr<StagedFile> StagedFile::Create(const std::string& path, std::string* err,
                                               unsigned long* code) {
  auto refuse = [err, code](unsigned long error) {
    *err = ErrorText(error);
    *code = error;
    return nullptr;
  };
  if (path.empty()) return refuse(ERROR_PATH_NOT_FOUND);
  std::unique_ptr<StagedFile> staged(new StagedFile);
  staged->path_ = path;

  DWORD attributes = GetFileAttributesA(path.c_str());
  bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  bool link = exists && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  bool directory = exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (link && !IsDeviceOrPipe(path)) {
    // A link's target is replaced and the link stays; one that leads
    // nowhere or to a folder is refused.
    unsigned long error = 0;
    if (!FollowLink(path, &staged->path_, &staged->replaces_, &error)) return refuse(error);
    DWORD target = GetFileAttributesA(staged->path_.c_str());
    if (target == INVALID_FILE_ATTRIBUTES) return refuse(GetLastError());
    directory = (target & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
  if (directory) return refuse(ERROR_ACCESS_DENIED);  // what opening a folder as a file gives
  std::FILE* stream = nullptr;
  if (IsDeviceOrPipe(path)) {
    _doserrno = 0;
    stream = std::fopen(path.c_str(), "wt");
    if (stream == nullptr) return refuse(RuntimeError());
    staged->in_place_ = true;
  } else {
    if (exists && !link) staged->replaces_ = IdentityOfPath(path);
    char name[MAX_PATH];
    unsigned long error = 0;
    // Makes the file as well, so the name stays ours.
    WithInterruptsHeld([&] {
      if (GetTempFileNameA(FolderOf(staged->path_).c_str(), "Ruk", 0, name) == 0) {
        error = GetLastError();
        return;
      }
      RemoveOnInterrupt(name);
      staged->temp_path_ = name;
    });
    if (staged->temp_path_.empty()) {
      // A missing folder: what opening a file in it gives, not "invalid
      // directory name".
      return refuse(error == ERROR_DIRECTORY ? ERROR_PATH_NOT_FOUND : error);
    }
    stream = OpenTemporary(name, &error);
    if (stream == nullptr) return refuse(error);  // the destructor removes the file
  }
  staged->file_.reset(new File(stream, true));
  return staged;
}

StagedFile::~StagedFile() {
  if (!committed_) Discard();
}

void StagedFile::Fail() {
  if (error_ == 0) error_ = RuntimeError();
}

void StagedFile::Write(std::string_view bytes) {
  if (error_ != 0 || file_ == nullptr) return;
  _doserrno = 0;
  if (!file_->Write(bytes)) Fail();
}

std::uint64_t StagedFile::Size() {
  if (file_ == nullptr || file_->stream_ == nullptr) return 0;
  if (std::fflush(file_->stream_) != 0) Fail();
  long long size = _ftelli64(file_->stream_);
  return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

bool StagedFile::TruncateTo(std::uint64_t size) {
  if (in_place_ || error_ != 0 || file_ == nullptr || file_->stream_ == nullptr) return false;
  std::FILE* stream = file_->stream_;
  long long length = static_cast<long long>(size);
  if (std::fflush(stream) != 0 || _chsize_s(_fileno(stream), length) != 0 ||
      _fseeki64(stream, length, SEEK_SET) != 0) {
    Fail();
    return false;
  }
  return true;
}

bool StagedFile::Close(std::string* err) {
  if (file_ != nullptr) {
    _doserrno = 0;
    if (!file_->Close()) Fail();
  }
  if (error_ == 0) return true;
  *err = ErrorText(error_);
  Discard();
  return false;
}

// One step: the file at the path is never missing, even when the move fails.
// Another run deleting or replacing the old file holds it for a moment, and
// the move is refused meanwhile: it is tried again for half a second.
bool StagedFile::Commit(std::string* err) {
  unsigned long error = 0;
  for (int attempt = 0; !in_place_; ++attempt) {
    if (MoveFileExA(temp_path_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) break;
    error = GetLastError();
    bool busy = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
    if (!busy || attempt == 20) {
      *err = ErrorText(error);
      Discard();
      return false;
    }
    Sleep(25);
  }
  WithInterruptsHeld([this] {
    RemoveOnInterrupt("");
    temp_path_.clear();
  });
  committed_ = true;
  Discard();
  return true;
}

void StagedFile::Discard() {
  if (file_ != nullptr) file_->Close();
  file_.reset();
  if (temp_path_.empty()) return;
  WithInterruptsHeld([this] {
    DeleteFileA(temp_path_.c_str());
    RemoveOnInterrupt("");
  });
  temp_path_.clear();
}

}  // namespace platform
