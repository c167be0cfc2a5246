// The keyword file while it is written.
//
// A regular file (or nothing) at the path: the new file is built in the
// path's own folder out of sight (on Linux without a name at all, so that a
// killed run leaves nothing; elsewhere under a temporary name removed on
// every failure and on an interrupt) and takes the path in one rename at
// Commit. Until then the old file stays as it is; no reader and no
// concurrent run ever sees the new one half written; of concurrent runs the
// last Commit wins. A device or FIFO at the path is written as it is. A link
// is followed: to a regular file, that file is replaced (the new one built
// in its folder) and the link stays; to a device or FIFO, that is written.
#ifndef RUKC_PLATFORM_STAGED_FILE_H_
#define RUKC_PLATFORM_STAGED_FILE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace platform {

class StagedFile final : public StagedOutput {
 public:
  // Opens the file for `path` for writing in text mode (each LF written as
  // CR LF), with the permissions a new file gets (0666 less the umask on
  // POSIX); one that replaces a file (a link's target) takes that file's
  // permission bits, and its owner and group where the process may set
  // them (POSIX). Nothing at the path changes before Commit. Null, with the
  // system's reason in `err` and its code in `code`, when it cannot be
  // made: no such folder, no right to create there, a directory, socket or
  // block device at the path, a FIFO that nobody reads, a link that leads
  // nowhere or to a directory, or one the system would not follow (POSIX:
  // in a sticky folder that others may write, owned by neither the user
  // nor the folder's owner).
  static std::unique_ptr<StagedFile> Create(const std::string& path, std::string* err,
                                            unsigned long* code);

  FileId replaces() const override { return replaces_; }

  ~StagedFile() override;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  void Write(std::string_view bytes) override;
  std::uint64_t Size() override;
  bool TruncateTo(std::uint64_t size) override;
  bool Close(std::string* err) override;
  // A device or FIFO was written in place and needs nothing.
  bool Commit(std::string* err) override;

 private:
  StagedFile() = default;
  void Fail();  // keeps the reason of the first failure
  void Discard();

  std::unique_ptr<File> file_;
  std::string path_;       // the host's form of the path the file takes (a link's target)
  std::string temp_path_;  // a named temporary file; empty when none
  bool in_place_ = false;  // a device or FIFO, written as it is
  FileId replaces_;
  bool committed_ = false;
  unsigned long error_ = 0;  // the first failure's code; 0 while none
#if !defined(_WIN32)
  int unnamed_fd_ = -1;  // a file without a name yet (O_TMPFILE), kept for linkat
#endif
};

}  // namespace platform

#endif  // RUKC_PLATFORM_STAGED_FILE_H_
