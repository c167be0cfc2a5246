// Scratch space on disk for bytes a run reads back before it ends.
//
// A file that nobody else can open: on Linux one without a name, elsewhere
// one removed (POSIX) or marked for deletion (Windows) as soon as it is
// made, so that nothing is left behind even when the run is killed. Appends
// and reads may come from several threads at once.
#ifndef RUKC_PLATFORM_SCRATCH_FILE_H_
#define RUKC_PLATFORM_SCRATCH_FILE_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace platform {

class ScratchFile final : public ScratchSpace {
 public:
  // Makes the file in `folder` (the core's path form), or in the system's
  // temporary folder when `folder` is empty (TMPDIR or /tmp on POSIX, the
  // folder GetTempPath gives on Windows). Null, with the system's reason in
  // `err`, when it cannot be made.
  static std::unique_ptr<ScratchFile> Create(const std::string& folder, std::string* err);

  ~ScratchFile() override;
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Writes `bytes` after everything appended so far and gives where they
  // start. False, with the reason in `err`, when they could not all be
  // written (a full disk); the space they took is not used again.
  bool Append(std::string_view bytes, std::uint64_t* offset, std::string* err) override;

  // Reads the `size` bytes at `offset` into `out`. False, with the reason
  // in `err`, on a read error or when the file ends before them.
  bool ReadAt(std::uint64_t offset, char* out, std::size_t size, std::string* err) override;

 private:
  explicit ScratchFile(std::intptr_t handle) : handle_(handle) {}

  std::intptr_t handle_;  // a descriptor (POSIX) or a HANDLE (Windows)
  std::atomic<std::uint64_t> end_{0};
#if defined(_WIN32)
  std::mutex mutex_;  // one positioned transfer at a time on the handle
#endif
};

}  // namespace platform

#endif  // RUKC_PLATFORM_SCRATCH_FILE_H_
