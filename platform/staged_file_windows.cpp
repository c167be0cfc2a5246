#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_system.h"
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


// The system's code of a failed C runtime call, as LastErrorCode() gives it.
unsigned long RuntimeError() {
  unsigned long code = _doserrno;
  return code != 0 ? code : ERROR_WRITE_FAULT;
}

}  // namespace

std::unique_ptr<StagedFile> StagedFile::Create(const std::string& path, std::string* err) {
  auto refuse = [err](unsigned long error) {
    *err = ErrorText(error);
    SetLastError(error);
    return nullptr;
  };
  if (path.empty()) return refuse(ERROR_PATH_NOT_FOUND);
  std::unique_ptr<StagedFile> staged(new StagedFile);
  staged->path_ = path;

  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return refuse(ERROR_ACCESS_DENIED);  // what opening a folder as a file gives
  }
  std::FILE* stream = nullptr;
  if (IsDeviceOrPipe(path)) {
    _doserrno = 0;
    stream = std::fopen(path.c_str(), "wt");
    if (stream == nullptr) return refuse(RuntimeError());
    staged->in_place_ = true;
  } else {
    char name[MAX_PATH];
    // Makes the file as well, so the name stays ours.
    if (GetTempFileNameA(FolderOf(path).c_str(), "Ruk", 0, name) == 0) {
      // A missing folder: what opening a file in it gives, not "invalid
      // directory name".
      unsigned long error = GetLastError();
      return refuse(error == ERROR_DIRECTORY ? ERROR_PATH_NOT_FOUND : error);
    }
    staged->temp_path_ = name;
    _doserrno = 0;
    stream = std::fopen(name, "wt");
    if (stream == nullptr) return refuse(RuntimeError());  // the destructor removes the file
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
  SetLastError(error_);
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
      SetLastError(error);
      return false;
    }
    Sleep(25);
  }
  temp_path_.clear();
  committed_ = true;
  Discard();
  return true;
}

void StagedFile::Discard() {
  if (file_ != nullptr) file_->Close();
  file_.reset();
  if (!temp_path_.empty()) DeleteFileA(temp_path_.c_str());
  temp_path_.clear();
}

}  // namespace platform
