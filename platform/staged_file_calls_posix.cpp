#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/host_files.h"
#include "platform/staged_file_calls.h"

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

// The code of the call that just failed; never 0, which would read as none.
bool Failed(unsigned long* error) {
  *error = errno != 0 ? static_cast<unsigned long>(errno) : EIO;
  return false;
}

bool Refuse(int code, unsigned long* error) {
  *error = static_cast<unsigned long>(code);
  return false;
}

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

class PosixStagedFileCalls final : public StagedFileCalls {
 public:
  bool Locate(const std::string& path, StagingPlace* place, unsigned long* error) override {
    if (path.empty()) return Refuse(ENOENT, error);
    place->target = ExactNativePath(path);
    struct stat info;
    if (lstat(place->target.c_str(), &info) != 0) {
      place->kind = StagingPlace::kNew;
      return true;
    }
    if (S_ISLNK(info.st_mode)) {
      if (IsForeignLinkInSharedFolder(place->target, info)) return Refuse(EACCES, error);
      if (stat(place->target.c_str(), &info) != 0) return Failed(error);  // leads nowhere
      if (S_ISREG(info.st_mode)) {
        // The target is replaced, in its own folder; the link stays.
        char* target = realpath(place->target.c_str(), nullptr);
        if (target == nullptr) return Failed(error);
        place->target = target;
        std::free(target);
      }
    }
    if (S_ISDIR(info.st_mode)) return Refuse(EISDIR, error);
    // A disk or a partition is never a keyword file: written as a device is,
    // a run as the superuser would overwrite its first blocks.
    if (S_ISBLK(info.st_mode)) return Refuse(ENOTSUP, error);
    if (!S_ISREG(info.st_mode)) {
      place->kind = StagingPlace::kInPlace;
      return true;
    }
    place->kind = StagingPlace::kReplace;
    place->replaces = FileId{static_cast<std::uint64_t>(info.st_dev),
                             static_cast<std::uint64_t>(info.st_ino), true};
    place->mode = static_cast<std::uint32_t>(info.st_mode & 0777);
    place->owner = static_cast<std::uint32_t>(info.st_uid);
    place->group = static_cast<std::uint32_t>(info.st_gid);
    return true;
  }

  bool OpenInPlace(const std::string& target, HostHandle* handle, unsigned long* error) override {
    // A FIFO nobody reads gives ENXIO at once instead of holding up the
    // build; a socket gives it too.
    int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Failed(error);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    *handle = fd;
    return true;
  }

  bool CreateUnnamed([[maybe_unused]] const std::string& target, HostHandle* handle,
                     unsigned long* error) override {
    *error = 0;
#if defined(O_TMPFILE)
    // linkat reaches an unnamed file through /proc; without it the file
    // could never be given its name.
    if (access("/proc/self/fd", X_OK) != 0) return false;
    int fd = open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      *handle = fd;
      return true;
    }
    // A file system that cannot make one: then a named file is used.
    bool cannot = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
    if (!cannot) Failed(error);
#endif
    return false;
  }

  bool Duplicate(HostHandle handle, HostHandle* copy, unsigned long* error) override {
    int fd = fcntl(static_cast<int>(handle), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return Failed(error);
    *copy = fd;
    return true;
  }

  bool CreateNamed(const std::string& target, std::string* name, HostHandle* handle,
                   unsigned long* error) override {
    std::string pattern = FolderOf(target) + "/RukC-XXXXXX";
    int fd = mkstemp(&pattern[0]);  // 0600
    if (fd < 0) return Failed(error);
    *name = pattern;
    *handle = fd;
    return true;
  }

  // A file that replaces an old one keeps what the old one was to others:
  // its permission bits, and its owner and group where the process may
  // give them. Only a superuser may give a file away, and only a member of
  // a group give it that group: otherwise the new file stays the runner's
  // (EPERM), which is no failure. The owner goes first, as a change of
  // owner may clear mode bits. A new file gets 0666 less the umask.
  bool SetModeAndOwner(HostHandle handle, const StagingPlace& place,
                       unsigned long* error) override {
    int fd = static_cast<int>(handle);
    mode_t mode = 0;
    if (place.kind == StagingPlace::kReplace) {
      uid_t owner = static_cast<uid_t>(place.owner);
      gid_t group = static_cast<gid_t>(place.group);
      if ((owner != geteuid() || group != getegid()) && fchown(fd, owner, group) != 0) {
        // Not allowed to give the file away: the group alone, where the
        // runner is in it; failing that the file stays the runner's, which is
        // no failure.
        int group_only = fchown(fd, static_cast<uid_t>(-1), group);
        static_cast<void>(group_only);
      }
      mode = static_cast<mode_t>(place.mode);
    } else {
      mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    return fchmod(fd, mode) == 0 || Failed(error);
  }

  bool Write(HostHandle handle, const char* bytes, std::size_t size,
             unsigned long* error) override {
    while (size > 0) {
      errno = 0;
      ssize_t done = write(static_cast<int>(handle), bytes, size);
      if (done < 0 && errno == EINTR) continue;
      if (done <= 0) return Failed(error);
      bytes += done;
      size -= static_cast<std::size_t>(done);
    }
    return true;
  }

  bool Truncate(HostHandle handle, std::uint64_t size, unsigned long* error) override {
    int fd = static_cast<int>(handle);
    off_t length = static_cast<off_t>(size);
    if (ftruncate(fd, length) != 0 || lseek(fd, length, SEEK_SET) < 0) return Failed(error);
    return true;
  }

  bool Sync(HostHandle handle, unsigned long* error) override {
    return fsync(static_cast<int>(handle)) == 0 || Failed(error);
  }

  bool Close(HostHandle handle, unsigned long* error) override {
    return close(static_cast<int>(handle)) == 0 || Failed(error);
  }

  std::string NameBeside(const std::string& target) override {
    return TemporaryName(FolderOf(target));
  }

  bool Link(HostHandle handle, const std::string& name, unsigned long* error) override {
    std::string self = "/proc/self/fd/" + std::to_string(handle);
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
           Failed(error);
  }

  bool Rename(const std::string& from, const std::string& to, unsigned long* error) override {
    return std::rename(from.c_str(), to.c_str()) == 0 || Failed(error);
  }

  bool Remove(const std::string& name, unsigned long* error) override {
    return unlink(name.c_str()) == 0 || Failed(error);
  }
};

}  // namespace

StagedFileCalls& HostStagedFileCalls() {
  static PosixStagedFileCalls calls;
  return calls;
}

}  // namespace platform
