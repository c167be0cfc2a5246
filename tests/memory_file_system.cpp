#include "memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "text/ascii_case.h"

namespace testing_support {
namespace {

constexpr const char kNoSuchFile[] = "No such file or directory";
constexpr const char kNotAFile[] = "Is a directory";
constexpr const char kNotRegular[] = "Invalid argument";

// The folder part of a path ("" for a bare name).
std::string FolderOf(const std::string& path) {
  std::size_t sep = path.find_last_of('\\');
  return sep == std::string::npos ? std::string() : path.substr(0, sep);
}

std::string NameOf(const std::string& path) {
  std::size_t sep = path.find_last_of('\\');
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

// A file's identity: one for each path.
platform::FileId IdOf(const std::string& path) {
  return platform::FileId{7, std::hash<std::string>{}(path), true};
}

class MemoryInput final : public platform::InputFile {
 public:
  MemoryInput(std::string path, std::string bytes, std::size_t fail_after, std::string reason)
      : path_(std::move(path)),
        bytes_(std::move(bytes)),
        fail_after_(fail_after),
        reason_(std::move(reason)) {}

  std::uint64_t size() const override { return bytes_.size(); }
  platform::FileId id() const override { return IdOf(path_); }
  std::size_t Read(char* out, std::size_t max) override {
    std::size_t end = std::min(bytes_.size(), fail_after_);
    if (at_ >= end) {
      if (end < bytes_.size() && read_error_.empty()) read_error_ = reason_;
      return 0;
    }
    std::size_t n = std::min(max, end - at_);
    std::memcpy(out, bytes_.data() + at_, n);
    at_ += n;
    return n;
  }
  const std::string& read_error() const override { return read_error_; }
  bool Rewind() override {
    at_ = 0;
    return true;
  }

 private:
  std::string path_;
  std::string bytes_;
  std::size_t fail_after_;
  std::string reason_;
  std::size_t at_ = 0;
  std::string read_error_;
};

class MemoryText final : public platform::TextInput {
 public:
  MemoryText(std::string bytes, std::size_t fail_after, std::string reason)
      : bytes_(std::move(bytes)), fail_after_(fail_after), reason_(std::move(reason)) {}

  int GetChar() override {
    if (at_ >= fail_after_ && at_ < bytes_.size()) failed_ = true;
    if (failed_ || at_ >= bytes_.size()) return kEndOfFile;
    unsigned char c = static_cast<unsigned char>(bytes_[at_++]);
    if (c == 0x1A) {
      at_ = bytes_.size();
      return kEndOfFile;
    }
    if (c == '\r' && at_ < bytes_.size() && bytes_[at_] == '\n') {
      ++at_;
      return '\n';
    }
    return c;
  }
  bool ReadFailed(std::string* reason) const override {
    if (failed_ && reason != nullptr) *reason = reason_;
    return failed_;
  }

 private:
  std::string bytes_;
  std::size_t fail_after_;
  std::string reason_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

class MemoryScratch final : public platform::ScratchSpace {
 public:
  MemoryScratch(std::size_t limit, std::atomic<std::size_t>* calls) : limit_(limit), calls_(calls) {}

  bool Append(std::string_view bytes, std::uint64_t* offset, std::string* err) override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++*calls_;
    *offset = bytes_.size();
    if (bytes_.size() + bytes.size() > limit_) {
      // The space it asked for is not used again.
      bytes_.append(bytes.size(), '\0');
      limit_ = 0;
      *err = "No space left on device";
      return false;
    }
    bytes_.append(bytes);
    return true;
  }
  bool ReadAt(std::uint64_t offset, char* out, std::size_t size, std::string* err) override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++*calls_;
    if (offset + size > bytes_.size()) {
      *err = "Input/output error";
      return false;
    }
    std::memcpy(out, bytes_.data() + offset, size);
    return true;
  }

 private:
  std::mutex mutex_;
  std::string bytes_;
  std::size_t limit_;
  std::atomic<std::size_t>* calls_;
};

}  // namespace

// The keyword file while it is written: its bytes wait here until Commit
// puts them at the path.
class MemoryStaged final : public platform::StagedOutput {
 public:
  MemoryStaged(MemoryFileSystem* files, std::string path, platform::FileId replaces)
      : files_(files), path_(std::move(path)), replaces_(replaces) {}
  ~MemoryStaged() override {
    std::lock_guard<std::mutex> lock(files_->mutex_);
    --files_->open_staged_;
  }

  platform::FileId replaces() const override { return replaces_; }
  void Write(std::string_view bytes) override {
    if (!error_.empty()) return;
    for (char c : bytes) {
      if (c == '\n') Put('\r');
      Put(c);
    }
  }
  std::uint64_t BytesWritten() const override { return bytes_.size(); }
  bool TruncateTo(std::uint64_t size) override {
    if (!error_.empty() || size > bytes_.size()) return false;
    bytes_.resize(static_cast<std::size_t>(size));
    return true;
  }
  bool Close(std::string* err) override {
    if (error_.empty()) return true;
    *err = error_;
    return false;
  }
  bool Commit(std::string* err) override {
    std::string reason;
    {
      std::lock_guard<std::mutex> lock(files_->mutex_);
      reason = files_->commit_error_;
    }
    if (!reason.empty()) {
      *err = reason;
      return false;
    }
    files_->Put(path_, bytes_);
    return true;
  }

 private:
  void Put(char c) {
    if (bytes_.size() >= files_->write_limit_) {
      error_ = files_->write_error_;
      return;
    }
    bytes_.push_back(c);
  }

  MemoryFileSystem* files_;
  std::string path_;
  platform::FileId replaces_;
  std::string bytes_;
  std::string error_;
};

MemoryFileSystem::MemoryFileSystem() { folders_.insert(""); }

void MemoryFileSystem::AddFolder(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (std::string folder = path; !folder.empty(); folder = FolderOf(folder)) {
    folders_.insert(folder);
  }
}

void MemoryFileSystem::Put(const std::string& path, std::string bytes) {
  AddFolder(FolderOf(path));
  std::lock_guard<std::mutex> lock(mutex_);
  files_[path] = std::move(bytes);
}

void MemoryFileSystem::AddFile(const std::string& path, std::string bytes) {
  Put(path, std::move(bytes));
}

void MemoryFileSystem::AddSpecial(const std::string& path) {
  AddFolder(FolderOf(path));
  std::lock_guard<std::mutex> lock(mutex_);
  special_.insert(path);
}

void MemoryFileSystem::FailOpen(const std::string& path, std::string reason) {
  std::lock_guard<std::mutex> lock(mutex_);
  open_failures_[path] = std::move(reason);
}

void MemoryFileSystem::FailReadAfter(const std::string& path, std::size_t bytes,
                                     std::string reason) {
  std::lock_guard<std::mutex> lock(mutex_);
  read_failures_[path] = ReadFailure{bytes, std::move(reason)};
}

void MemoryFileSystem::FailListing(const std::string& folder, std::string reason) {
  std::lock_guard<std::mutex> lock(mutex_);
  listing_failures_[folder] = std::move(reason);
}

void MemoryFileSystem::FailCreate(std::string reason, unsigned long code) {
  std::lock_guard<std::mutex> lock(mutex_);
  create_error_ = std::move(reason);
  create_code_ = code;
}

void MemoryFileSystem::FailWriteAfter(std::size_t bytes, std::string reason) {
  std::lock_guard<std::mutex> lock(mutex_);
  write_limit_ = bytes;
  write_error_ = std::move(reason);
}

void MemoryFileSystem::FailCommit(std::string reason) {
  std::lock_guard<std::mutex> lock(mutex_);
  commit_error_ = std::move(reason);
}

bool MemoryFileSystem::Exists(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return files_.count(path) != 0 || folders_.count(path) != 0 || special_.count(path) != 0;
}

std::string MemoryFileSystem::FileBytes(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = files_.find(path);
  return found == files_.end() ? std::string() : found->second;
}

std::string MemoryFileSystem::out() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return out_;
}

std::string MemoryFileSystem::err() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return err_;
}

int MemoryFileSystem::open_staged() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return open_staged_;
}

bool MemoryFileSystem::OpenBytes(const std::string& path, std::string* bytes,
                                 ReadFailure* failure, std::string* err) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto refused = open_failures_.find(path);
  if (refused != open_failures_.end()) {
    *err = refused->second;
    return false;
  }
  auto file = files_.find(path);
  if (file == files_.end()) {
    *err = folders_.count(path) != 0 ? kNotAFile : special_.count(path) != 0 ? kNotRegular
                                                                             : kNoSuchFile;
    return false;
  }
  *bytes = file->second;
  auto fails = read_failures_.find(path);
  *failure = fails != read_failures_.end() ? fails->second : ReadFailure{SIZE_MAX, std::string()};
  return true;
}

std::unique_ptr<platform::InputFile> MemoryFileSystem::OpenInput(const std::string& path,
                                                                 const std::string&,
                                                                 std::string* err) {
  std::string bytes;
  ReadFailure failure;
  if (!OpenBytes(path, &bytes, &failure, err)) return nullptr;
  return std::make_unique<MemoryInput>(path, std::move(bytes), failure.after,
                                       std::move(failure.reason));
}

std::unique_ptr<platform::TextInput> MemoryFileSystem::OpenText(const std::string& path,
                                                                std::string* err) {
  std::string bytes;
  ReadFailure failure;
  if (!OpenBytes(path, &bytes, &failure, err)) return nullptr;
  return std::make_unique<MemoryText>(std::move(bytes), failure.after, std::move(failure.reason));
}

bool MemoryFileSystem::FindEntries(const std::string& pattern,
                                   std::vector<platform::DirEntry>* entries,
                                   platform::DirectoryWalk*, std::string* err) {
  entries->clear();
  std::string folder = FolderOf(pattern);
  std::string wildcard = NameOf(pattern);
  std::lock_guard<std::mutex> lock(mutex_);
  auto refused = listing_failures_.find(folder);
  if (refused != listing_failures_.end()) {
    *err = refused->second;
    return false;
  }
  if (folders_.count(folder) == 0) {
    *err = kNoSuchFile;
    return false;
  }
  bool every_entry = wildcard == "*.*";
  std::string extension = every_entry ? std::string() : "." + wildcard.substr(2);
  auto wanted = [&](const std::string& name) {
    return every_entry || (name.size() > extension.size() &&
                           EqualsIgnoringAsciiCase(name.substr(name.size() - extension.size()),
                                                   extension));
  };
  auto add = [&](const std::string& path, bool is_directory) {
    if (path.empty() || FolderOf(path) != folder) return;
    std::string name = NameOf(path);
    if (is_directory ? every_entry : wanted(name)) {
      entries->push_back(platform::DirEntry{name, is_directory, std::string()});
    }
  };
  for (const auto& file : files_) add(file.first, false);
  for (const std::string& sub : folders_) add(sub, true);
  for (const std::string& special : special_) {
    if (every_entry) add(special, false);
  }
  std::sort(entries->begin(), entries->end(),
            [](const platform::DirEntry& a, const platform::DirEntry& b) {
              return NameBefore(a.name, b.name);
            });
  return true;
}

bool MemoryFileSystem::GetCurrentDir(std::string* dir, std::string* err) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!current_dir_error_.empty()) {
    *err = current_dir_error_;
    return false;
  }
  *dir = current_dir_;
  return true;
}

bool MemoryFileSystem::IsSameFile(const std::string& keyword_file, const std::string& input) {
  return keyword_file == input;
}

bool MemoryFileSystem::IsSpecialFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  return special_.count(path) != 0;
}

std::uint64_t MemoryFileSystem::FileSizeOf(const std::string& path, const std::string&) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto file = files_.find(path);
  return file == files_.end() ? 0 : file->second.size();
}

std::unique_ptr<platform::StagedOutput> MemoryFileSystem::CreateStaged(const std::string& path,
                                                                       std::string* err,
                                                                       unsigned long* code) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!create_error_.empty()) {
    *err = create_error_;
    *code = create_code_;
    return nullptr;
  }
  if (path.empty() || folders_.count(FolderOf(path)) == 0 || folders_.count(path) != 0) {
    *err = path.empty() || folders_.count(path) == 0 ? kNoSuchFile : kNotAFile;
    *code = 2;
    return nullptr;
  }
  ++open_staged_;
  platform::FileId replaces = files_.count(path) != 0 ? IdOf(path) : platform::FileId();
  return std::make_unique<MemoryStaged>(this, path, replaces);
}

std::unique_ptr<platform::ScratchSpace> MemoryFileSystem::CreateScratch(const std::string&,
                                                                        std::string* err) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!scratch_error_.empty()) {
    *err = scratch_error_;
    return nullptr;
  }
  return std::make_unique<MemoryScratch>(scratch_limit_, &scratch_calls_);
}

void MemoryFileSystem::WriteOut(std::string_view bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  out_.append(bytes);
}

void MemoryFileSystem::WriteOut(const platform::ConsoleText& text) { WriteOut(text.bytes()); }

void MemoryFileSystem::WriteErr(std::string_view bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  err_.append(bytes);
}

void MemoryFileSystem::WriteErr(const platform::ConsoleText& text) { WriteErr(text.bytes()); }

}  // namespace testing_support
