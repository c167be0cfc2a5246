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
//
// The bookkeeping (the first failure kept, the text mode, the bytes so far,
// what is left to remove) is this file's; the host's part is a few calls
// (staged_file_calls.h), which a test may replace.
#ifndef RUKC_PLATFORM_STAGED_FILE_H_
#define RUKC_PLATFORM_STAGED_FILE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/staged_file_calls.h"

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
  // The same through `calls` (which must outlive the file).
  static std::unique_ptr<StagedFile> Create(StagedFileCalls& calls, const std::string& path,
                                            std::string* err, unsigned long* code);

  FileId replaces() const override { return place_.replaces; }

  ~StagedFile() override;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  void Write(std::string_view bytes) override;
  std::uint64_t BytesWritten() const override { return flushed_ + buffer_.size(); }
  bool TruncateTo(std::uint64_t size) override;
  // Writes out what waits, puts it on the disk (a file that takes the path)
  // and closes; any failure of these steps, or of a write before, fails it.
  bool Close(std::string* err) override;
  // Closes first if Close was not called. A device or FIFO was written in
  // place and needs nothing more.
  bool Commit(std::string* err) override;

 private:
  explicit StagedFile(StagedFileCalls& calls) : calls_(calls) {}
  bool Open(const std::string& path, unsigned long* error);
  bool Flush();
  void Fail(unsigned long error);  // keeps the first failure
  bool Failed(std::string* err);   // the first failure's reason; what was made goes
  void CloseHandle(HostHandle* handle);  // unchecked: nothing more was written through it
  void Discard();

  StagedFileCalls& calls_;
  StagingPlace place_;
  HostHandle handle_ = kNoHandle;       // the file, open for writing
  HostHandle link_handle_ = kNoHandle;  // a file without a name, kept open to give it one
  std::string temp_name_;               // a name the file has until Commit; empty while none
  std::string buffer_;                  // written bytes, translated, not yet handed on
  std::uint64_t flushed_ = 0;           // bytes handed on
  bool failed_ = false;
  unsigned long error_ = 0;  // the first failure's code
  bool closed_ = false;
  bool committed_ = false;
};

}  // namespace platform

#endif  // RUKC_PLATFORM_STAGED_FILE_H_
