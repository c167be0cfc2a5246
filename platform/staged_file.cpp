#include "platform/staged_file.h"

#include <cstring>

#include "platform/error_text.h"
#include "platform/process_guards.h"

namespace platform {
namespace {

// Bytes are handed to the host in pieces of this size: few calls, and a
// full disk found while the run still writes.
constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

std::unique_ptr<StagedFile> StagedFile::Create(const std::string& path, std::string* err,
                                               unsigned long* code) {
  return Create(HostStagedFileCalls(), path, err, code);
}

std::unique_ptr<StagedFile> StagedFile::Create(StagedFileCalls& calls, const std::string& path,
                                               std::string* err, unsigned long* code) {
  std::unique_ptr<StagedFile> staged(new StagedFile(calls));
  unsigned long error = 0;
  if (!staged->Open(path, &error)) {
    *err = ErrorText(error);
    *code = error;
    return nullptr;  // the destructor removes what was made
  }
  return staged;
}

bool StagedFile::Open(const std::string& path, unsigned long* error) {
  if (!calls_.Locate(path, &place_, error)) return false;
  if (place_.kind == StagingPlace::kInPlace) {
    return calls_.OpenInPlace(place_.target, &handle_, error);
  }
  if (calls_.CreateUnnamed(place_.target, &handle_, error)) {
    // The writing handle is closed, and its close checked, before the file
    // gets its name through this one.
    if (!calls_.Duplicate(handle_, &link_handle_, error)) return false;
  } else if (*error != 0) {
    return false;
  } else {
    // A name from the start: one that an interrupt finds and removes.
    bool made = false;
    WithInterruptsHeld([&] {
      std::string name;
      made = calls_.CreateNamed(place_.target, &name, &handle_, error);
      if (!made) return;
      temp_name_ = name;
      RemoveOnInterrupt(temp_name_);
    });
    if (!made) return false;
  }
  // Where the mode cannot be set, the new file stays private: never more
  // open than the old one, and never a reason to fail the run.
  unsigned long ignored = 0;
  calls_.SetModeAndOwner(handle_, place_, &ignored);
  buffer_.reserve(kBufferSize);
  return true;
}

StagedFile::~StagedFile() {
  if (!committed_) Discard();
}

void StagedFile::Fail(unsigned long error) {
  if (failed_) return;
  failed_ = true;
  error_ = error;
}

bool StagedFile::Flush() {
  if (failed_ || handle_ == kNoHandle) return false;
  if (buffer_.empty()) return true;
  unsigned long error = 0;
  if (!calls_.Write(handle_, buffer_.data(), buffer_.size(), &error)) {
    Fail(error);
    return false;
  }
  flushed_ += buffer_.size();
  buffer_.clear();
  return true;
}

void StagedFile::Write(std::string_view bytes) {
  const char* next = bytes.data();
  const char* end = next + bytes.size();
  while (next < end && !failed_ && handle_ != kNoHandle) {
    const void* found = std::memchr(next, '\n', static_cast<std::size_t>(end - next));
    const char* lf = found == nullptr ? end : static_cast<const char*>(found);
    buffer_.append(next, lf);
    if (lf != end) buffer_.append("\r\n", 2);
    next = lf == end ? end : lf + 1;
    if (buffer_.size() >= kBufferSize) Flush();
  }
}

bool StagedFile::TruncateTo(std::uint64_t size) {
  if (place_.kind == StagingPlace::kInPlace || !Flush()) return false;
  unsigned long error = 0;
  if (!calls_.Truncate(handle_, size, &error)) {
    Fail(error);
    return false;
  }
  flushed_ = size;
  return true;
}

bool StagedFile::Close(std::string* err) {
  if (closed_) return true;
  if (handle_ != kNoHandle) {
    unsigned long error = 0;
    // A file that takes the path is on the disk before it does: a crash
    // just after the rename leaves the new file whole, never an empty one.
    if (Flush() && place_.kind != StagingPlace::kInPlace && !calls_.Sync(handle_, &error)) {
      Fail(error);
    }
    if (!calls_.Close(handle_, &error)) Fail(error);
    handle_ = kNoHandle;
  }
  if (failed_) return Failed(err);
  closed_ = true;
  return true;
}

bool StagedFile::Commit(std::string* err) {
  if (committed_) return true;
  if (!Close(err)) return false;
  if (place_.kind == StagingPlace::kInPlace) {
    committed_ = true;
    return true;
  }
  unsigned long error = 0;
  if (link_handle_ != kNoHandle) {
    // A name beside the path first, then the rename over whatever is
    // there: an interrupt in between finds the name and removes it.
    std::string name = calls_.NameBeside(place_.target);
    bool linked = false;
    WithInterruptsHeld([&] {
      linked = calls_.Link(link_handle_, name, &error);
      if (!linked) return;
      temp_name_ = name;
      RemoveOnInterrupt(temp_name_);
    });
    CloseHandle(&link_handle_);
    if (!linked) {
      Fail(error);
      return Failed(err);
    }
  }
  bool placed = false;
  WithInterruptsHeld([&] {
    placed = calls_.Rename(temp_name_, place_.target, &error);
    if (!placed) return;
    temp_name_.clear();
    RemoveOnInterrupt("");
  });
  if (!placed) {
    Fail(error);
    return Failed(err);
  }
  committed_ = true;
  return true;
}

bool StagedFile::Failed(std::string* err) {
  *err = ErrorText(error_);
  Discard();
  return false;
}

void StagedFile::CloseHandle(HostHandle* handle) {
  if (*handle == kNoHandle) return;
  unsigned long ignored = 0;
  calls_.Close(*handle, &ignored);
  *handle = kNoHandle;
}

void StagedFile::Discard() {
  CloseHandle(&handle_);
  CloseHandle(&link_handle_);
  if (temp_name_.empty()) return;
  WithInterruptsHeld([this] {
    unsigned long ignored = 0;
    calls_.Remove(temp_name_, &ignored);
    temp_name_.clear();
    RemoveOnInterrupt("");
  });
}

}  // namespace platform
