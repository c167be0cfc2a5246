#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/file_system.h"
#include "platform/scratch_file.h"

namespace platform {
namespace {

bool Refuse(int error, std::string* err) {
  if (err != nullptr) *err = std::strerror(error);
  errno = error;
  return false;
}

std::string TemporaryFolder() {
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir != nullptr && tmpdir[0] == '/') return tmpdir;
  return "/tmp";
}

// A private file in `folder` that no path leads to; -1 with errno.
int OpenPrivate(const std::string& folder) {
#if defined(O_TMPFILE)
  // O_EXCL: the file can never be given a name either.
  int fd = open(folder.c_str(), O_TMPFILE | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
#endif
  std::string name = folder + "/RukC-scratch-XXXXXX";
  int fd2 = mkstemp(&name[0]);  // 0600, made with O_EXCL
  if (fd2 < 0) return -1;
  fcntl(fd2, F_SETFD, FD_CLOEXEC);
  unlink(name.c_str());
  return fd2;
}

}  // namespace

std::unique_ptr<ScratchFile> ScratchFile::Create(const std::string& folder, std::string* err) {
  std::string native = folder.empty() ? TemporaryFolder() : ExactNativePath(folder);
  int fd = OpenPrivate(native);
  if (fd < 0) {
    Refuse(errno, err);
    return nullptr;
  }
  return std::unique_ptr<ScratchFile>(new ScratchFile(fd));
}

ScratchFile::~ScratchFile() { close(static_cast<int>(handle_)); }

bool ScratchFile::Append(std::string_view bytes, std::uint64_t* offset, std::string* err) {
  std::uint64_t at = end_.fetch_add(bytes.size());
  *offset = at;
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t wrote = pwrite(static_cast<int>(handle_), data, left, static_cast<off_t>(at));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return Refuse(wrote < 0 ? errno : ENOSPC, err);
    data += wrote;
    left -= static_cast<std::size_t>(wrote);
    at += static_cast<std::uint64_t>(wrote);
  }
  return true;
}

bool ScratchFile::ReadAt(std::uint64_t offset, char* out, std::size_t size, std::string* err) {
  while (size > 0) {
    ssize_t got = pread(static_cast<int>(handle_), out, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return Refuse(got < 0 ? errno : EIO, err);
    out += got;
    size -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

}  // namespace platform
