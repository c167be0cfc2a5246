#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host_files.h"
#include "platform/process_guards.h"
#include "platform/staged_file.h"

namespace platform {
namespace {

std::string FolderOf(const std::string& native) {
  std::size_t slash = native.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : native.substr(0, slash);
}

// A name of the folder no other run picks at the same time.
std::string TemporaryName(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return folder + "/RukC-" + std::to_string(getpid()) + "-" +
         std::to_string(static_cast<unsigned long long>(now) % 1000000007ULL) + "-" +
         std::to_string(counter++);
}

// The file made with mkstemp is private (0600); a keyword file gets the
// usual 0666 less the umask, as the unnamed file does from open().
void GiveUsualPermissions(int fd) {
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

// The file that replaces an old one keeps what the old one was to others:
// its permission bits, and its owner and group where the process may give
// them. Only a superuser may give a file away, and only a member of a group
// give it that group: otherwise the new file stays the runner's (EPERM),
// which is no failure. The owner goes first, as a change of owner may clear
// mode bits.
void TakeOwnerAndMode(int fd, const struct stat& old) {
  if (old.st_uid != geteuid() || old.st_gid != getegid()) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0) fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  fchmod(fd, old.st_mode & 0777);
}

#if defined(O_TMPFILE)
// A file in `folder` without a name; -1 with errno when the file system
// cannot make one (then a named file is used) or the folder refuses.
int OpenUnnamed(const std::string& folder) {
  // linkat reaches an unnamed file through /proc; without it the file could
  // never be given its name.
  if (access("/proc/self/fd", X_OK) != 0) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

bool CannotBeUnnamed(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the unnamed file behind `fd` the name `path`; false with errno.
bool LinkUnnamed(int fd, const std::string& path) {
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != EEXIST) return false;
  // The old file is there: a name of our own first, then one rename over
  // it. An interrupt in between finds the name and removes it.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = TemporaryName(FolderOf(path));
    bool linked = false, placed = false;
    int error = 0;
    WithInterruptsHeld([&] {
      linked = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0;
      if (linked) RemoveOnInterrupt(temp);
      error = errno;
    });
    if (!linked) {
      if (error == EEXIST) continue;
      errno = error;
      return false;
    }
    WithInterruptsHeld([&] {
      placed = std::rename(temp.c_str(), path.c_str()) == 0;
      error = errno;
      if (!placed) unlink(temp.c_str());
      RemoveOnInterrupt("");
    });
    errno = error;
    return placed;
  }
  return false;
}
#endif

// A link the system would not follow: in a folder with the sticky bit that
// others may write (the shared temporary folder), owned by neither the user
// nor the folder's owner. The kernel refuses such links where
// fs.protected_symlinks is set; the keyword file never follows one.
bool IsForeignLinkInSharedFolder(const std::string& native, const struct stat& link) {
  struct stat folder;
  if (stat(FolderOf(native).c_str(), &folder) != 0) return false;
  bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return shared && link.st_uid != geteuid() && link.st_uid != folder.st_uid;
}

}  // namespace

std::unique_ptr<StagedFile> StagedFile::Create(const std::string& path, std::string* err,
                                               unsigned long* code) {
  auto refuse = [err, code](int error) {
    *err = std::strerror(error);
    *code = static_cast<unsigned long>(error);
    return nullptr;
  };
  if (path.empty()) return refuse(ENOENT);
  std::unique_ptr<StagedFile> staged(new StagedFile);
  staged->path_ = ExactNativePath(path);

  // What is at the path, and for a link what it leads to.
  struct stat info;
  bool exists = lstat(staged->path_.c_str(), &info) == 0;
  if (exists && S_ISLNK(info.st_mode)) {
    if (IsForeignLinkInSharedFolder(staged->path_, info)) return refuse(EACCES);
    if (stat(staged->path_.c_str(), &info) != 0) return refuse(errno);  // leads nowhere
    if (S_ISREG(info.st_mode)) {
      // The target is replaced, in its own folder; the link stays.
      char* target = realpath(staged->path_.c_str(), nullptr);
      if (target == nullptr) return refuse(errno);
      staged->path_ = target;
      std::free(target);
    }
  }
  int fd = -1;
  if (exists && S_ISDIR(info.st_mode)) return refuse(EISDIR);
  // A disk or a partition is never a keyword file: written as a device is,
  // a run as the superuser would overwrite its first blocks.
  if (exists && S_ISBLK(info.st_mode)) return refuse(ENOTSUP);
  if (exists && !S_ISREG(info.st_mode)) {
    // A device or FIFO takes the bytes itself. A FIFO nobody reads gives
    // ENXIO at once instead of holding up the build.
    fd = open(staged->path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(errno);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    staged->in_place_ = true;
  } else {
    if (exists) {
      staged->replaces_ = FileId{static_cast<std::uint64_t>(info.st_dev),
                                 static_cast<std::uint64_t>(info.st_ino), true};
    }
    std::string folder = FolderOf(staged->path_);
#if defined(O_TMPFILE)
    fd = OpenUnnamed(folder);
    if (fd < 0 && !CannotBeUnnamed(errno)) return refuse(errno);
    if (fd >= 0) {
      staged->unnamed_fd_ = fcntl(fd, F_DUPFD_CLOEXEC, 0);
      if (staged->unnamed_fd_ < 0) {
        int error = errno;
        close(fd);
        return refuse(error);
      }
    }
#endif
    if (fd < 0) {
      std::string name = folder + "/RukC-XXXXXX";
      int error = 0;
      WithInterruptsHeld([&] {
        fd = mkstemp(&name[0]);
        error = errno;
        if (fd >= 0) RemoveOnInterrupt(name);
      });
      if (fd < 0) return refuse(error);
      GiveUsualPermissions(fd);
      staged->temp_path_ = name;
    }
    if (exists) TakeOwnerAndMode(fd, info);
  }
  std::FILE* stream = fdopen(fd, "w");
  if (stream == nullptr) {
    int error = errno;
    close(fd);
    return refuse(error);  // the destructor removes what was made
  }
  staged->file_.reset(new File(stream, true));
  return staged;
}

StagedFile::~StagedFile() {
  if (!committed_) Discard();
}

void StagedFile::Fail() {
  if (error_ == 0) error_ = errno != 0 ? static_cast<unsigned long>(errno) : EIO;
}

void StagedFile::Write(std::string_view bytes) {
  if (error_ != 0 || file_ == nullptr) return;
  errno = 0;
  if (!file_->Write(bytes)) Fail();
}

std::uint64_t StagedFile::Size() {
  if (file_ == nullptr || file_->stream_ == nullptr) return 0;
  if (std::fflush(file_->stream_) != 0) Fail();
  off_t size = ftello(file_->stream_);
  return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

bool StagedFile::TruncateTo(std::uint64_t size) {
  if (in_place_ || error_ != 0 || file_ == nullptr || file_->stream_ == nullptr) return false;
  std::FILE* stream = file_->stream_;
  off_t length = static_cast<off_t>(size);
  if (std::fflush(stream) != 0 || ftruncate(fileno(stream), length) != 0 ||
      fseeko(stream, length, SEEK_SET) != 0) {
    Fail();
    return false;
  }
  return true;
}

bool StagedFile::Close(std::string* err) {
  if (file_ != nullptr) {
    errno = 0;
    if (!file_->Close()) Fail();
  }
  if (error_ == 0) return true;
  *err = std::strerror(static_cast<int>(error_));
  Discard();
  return false;
}

bool StagedFile::Commit(std::string* err) {
  bool placed = true;
  if (!in_place_) {
#if defined(O_TMPFILE)
    if (unnamed_fd_ >= 0) placed = LinkUnnamed(unnamed_fd_, path_);
#endif
    if (!temp_path_.empty()) {
      WithInterruptsHeld([&] {
        placed = std::rename(temp_path_.c_str(), path_.c_str()) == 0;
        if (placed) {
          temp_path_.clear();
          RemoveOnInterrupt("");
        }
      });
    }
  }
  if (!placed) {
    *err = std::strerror(errno);
    Discard();
    return false;
  }
  temp_path_.clear();
  committed_ = true;
  Discard();  // closes what is still open; the file has its name
  return true;
}

void StagedFile::Discard() {
  if (file_ != nullptr) file_->Close();
  file_.reset();
  if (unnamed_fd_ >= 0) close(unnamed_fd_);
  unnamed_fd_ = -1;
  if (temp_path_.empty()) return;
  WithInterruptsHeld([this] {
    unlink(temp_path_.c_str());
    RemoveOnInterrupt("");
  });
  temp_path_.clear();
}

}  // namespace platform
