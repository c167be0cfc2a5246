// The few calls of the host's file system a staged keyword file is made
// of (staged_file.h keeps the bookkeeping over them), behind one interface
// so that a test can make any of them fail. Each call is one step of the
// host's own: it is false, with the system's code (errno, GetLastError) in
// `error`, when that step fails, and leaves nothing half done.
#ifndef RUKC_PLATFORM_STAGED_FILE_CALLS_H_
#define RUKC_PLATFORM_STAGED_FILE_CALLS_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace platform {

// An open file of the host: a descriptor (POSIX) or a handle (Windows).
using HostHandle = std::intptr_t;
constexpr HostHandle kNoHandle = -1;

// What is at the keyword file's path, links followed.
struct StagingPlace {
  enum Kind {
    kNew,      // nothing yet: a new file takes the path
    kReplace,  // a regular file, which a new one replaces
    kInPlace,  // a device or FIFO, written as it is
  };
  Kind kind = kNew;
  std::string target;  // the host's path the bytes go to (a link's target)
  FileId replaces;     // kReplace: the file replaced
  // kReplace on POSIX: the old file's mode and owner, for the new one.
  std::uint32_t mode = 0;
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
};

class StagedFileCalls {
 public:
  virtual ~StagedFileCalls() = default;

  // What `path` (the core's text) holds. False where no keyword file may
  // go: no such folder, a directory, socket or disk, a link that leads
  // nowhere or to a directory, or one the system would not follow.
  virtual bool Locate(const std::string& path, StagingPlace* place, unsigned long* error) = 0;
  // Opens the device or FIFO at `target` for writing; a FIFO that nobody
  // reads fails at once instead of holding up the build.
  virtual bool OpenInPlace(const std::string& target, HostHandle* handle,
                           unsigned long* error) = 0;
  // A new file in the folder of `target`, without a name; false with 0 in
  // `error` where the host or its file system cannot make one.
  virtual bool CreateUnnamed(const std::string& target, HostHandle* handle,
                             unsigned long* error) = 0;
  // A second handle of the same open file.
  virtual bool Duplicate(HostHandle handle, HostHandle* copy, unsigned long* error) = 0;
  // A new file in the folder of `target`, under a name no other run picks,
  // which goes into `name`.
  virtual bool CreateNamed(const std::string& target, std::string* name, HostHandle* handle,
                           unsigned long* error) = 0;
  // Both kinds of new file are private (0600) until this gives them their
  // mode: the one `place` keeps from the old file (with its owner and
  // group where the process may set them), or the usual one of a new file.
  virtual bool SetModeAndOwner(HostHandle handle, const StagingPlace& place,
                               unsigned long* error) = 0;
  // Writes all `size` bytes at the file's position.
  virtual bool Write(HostHandle handle, const char* bytes, std::size_t size,
                     unsigned long* error) = 0;
  // Cuts the file to `size` bytes, where the next write goes.
  virtual bool Truncate(HostHandle handle, std::uint64_t size, unsigned long* error) = 0;
  // Puts what was written on the disk.
  virtual bool Sync(HostHandle handle, unsigned long* error) = 0;
  // Closes the file; the handle is gone even when this fails.
  virtual bool Close(HostHandle handle, unsigned long* error) = 0;
  // A name beside `target` that no other run picks, for Link.
  virtual std::string NameBeside(const std::string& target) = 0;
  // Gives the unnamed file behind `handle` the name `name` (none there yet).
  virtual bool Link(HostHandle handle, const std::string& name, unsigned long* error) = 0;
  // Moves the file `from` to `to` in one step, replacing what is there.
  virtual bool Rename(const std::string& from, const std::string& to, unsigned long* error) = 0;
  virtual bool Remove(const std::string& name, unsigned long* error) = 0;
};

// The host's own calls.
StagedFileCalls& HostStagedFileCalls();

}  // namespace platform

#endif  // RUKC_PLATFORM_STAGED_FILE_CALLS_H_
