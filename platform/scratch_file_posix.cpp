#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/host_files.h"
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

// Moves all `size` bytes at `offset` with `transfer` (a positioned read or
// write), through short counts and interruptions; a transfer of nothing
// fails with `at_zero`.
template <typename Byte, typename Transfer>
bool TransferAll(Transfer transfer, Byte* data, std::size_t size, std::uint64_t offset,
                 int at_zero, std::string* err) {
  while (size > 0) {
    ssize_t moved = transfer(data, size, static_cast<off_t>(offset));
    if (moved < 0 && errno == EINTR) continue;
    if (moved <= 0) return Refuse(moved < 0 ? errno : at_zero, err);
    data += moved;
    size -= static_cast<std::size_t>(moved);
    offset += static_cast<std::uint64_t>(moved);
  }
  return true;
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
  *offset = end_.fetch_add(bytes.size());
  return TransferAll(
      [this](const char* data, std::size_t size, off_t at) {
        return pwrite(static_cast<int>(handle_), data, size, at);
      },
      bytes.data(), bytes.size(), *offset, ENOSPC, err);
}

bool ScratchFile::ReadAt(std::uint64_t offset, char* out, std::size_t size, std::string* err) {
  return TransferAll(
      [this](char* data, std::size_t length, off_t at) {
        return pread(static_cast<int>(handle_), data, length, at);
      },
      out, size, offset, EIO, err);
}

}  // namespace platform
