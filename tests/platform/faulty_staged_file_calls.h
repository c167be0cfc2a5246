// FaultyStagedFileCalls: the host's staged-file calls (staged_file_calls.h)
// with any one of them made to fail, as a full disk, a lost connection or
// a refused rename would, so that the staged file's handling of each
// failure is tested on a real disk.
#ifndef RUKC_TESTS_PLATFORM_FAULTY_STAGED_FILE_CALLS_H_
#define RUKC_TESTS_PLATFORM_FAULTY_STAGED_FILE_CALLS_H_

#include <array>
#include <mutex>
#include <string>

#include "platform/staged_file_calls.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#endif

namespace testing_support {

// The host's code for a failed write, the failure a test injects.
#if defined(_WIN32)
constexpr unsigned long kInjectedFault = ERROR_WRITE_FAULT;
#else
constexpr unsigned long kInjectedFault = EIO;
#endif

class FaultyStagedFileCalls final : public platform::StagedFileCalls {
 public:
  enum Call {
    kLocate, kOpenInPlace, kCreateUnnamed, kDuplicate, kCreateNamed, kSetModeAndOwner,
    kWrite, kTruncate, kSync, kClose, kLink, kRename, kRemove, kCallCount
  };
  static const char* NameOf(Call call);

  explicit FaultyStagedFileCalls(platform::StagedFileCalls& real = platform::HostStagedFileCalls())
      : real_(real) {}

  // The call `call` after `skip` good ones fails with `error` and does
  // nothing, but for Close, which releases the handle as the host's does
  // when it fails. A CreateUnnamed made to fail with 0 says that no unnamed
  // file can be made here.
  void Fail(Call call, unsigned long error, int skip = 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    fault_ = call;
    error_ = error;
    skip_ = skip;
  }
  // How often `call` was made, failures included.
  int count(Call call) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return counts_[call];
  }
  // The handles opened and not yet closed.
  int open_handles() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
  }

  bool Locate(const std::string& path, platform::StagingPlace* place,
              unsigned long* error) override {
    return !Fails(kLocate, error) && real_.Locate(path, place, error);
  }
  bool OpenInPlace(const std::string& target, platform::HostHandle* handle,
                   unsigned long* error) override {
    return !Fails(kOpenInPlace, error) && Opened(real_.OpenInPlace(target, handle, error));
  }
  bool CreateUnnamed(const std::string& target, platform::HostHandle* handle,
                     unsigned long* error) override {
    return !Fails(kCreateUnnamed, error) && Opened(real_.CreateUnnamed(target, handle, error));
  }
  bool Duplicate(platform::HostHandle handle, platform::HostHandle* copy,
                 unsigned long* error) override {
    return !Fails(kDuplicate, error) && Opened(real_.Duplicate(handle, copy, error));
  }
  bool CreateNamed(const std::string& target, std::string* name, platform::HostHandle* handle,
                   unsigned long* error) override {
    return !Fails(kCreateNamed, error) && Opened(real_.CreateNamed(target, name, handle, error));
  }
  bool SetModeAndOwner(platform::HostHandle handle, const platform::StagingPlace& place,
                       unsigned long* error) override {
    return !Fails(kSetModeAndOwner, error) && real_.SetModeAndOwner(handle, place, error);
  }
  bool Write(platform::HostHandle handle, const char* bytes, std::size_t size,
             unsigned long* error) override {
    return !Fails(kWrite, error) && real_.Write(handle, bytes, size, error);
  }
  bool Truncate(platform::HostHandle handle, std::uint64_t size, unsigned long* error) override {
    return !Fails(kTruncate, error) && real_.Truncate(handle, size, error);
  }
  bool Sync(platform::HostHandle handle, unsigned long* error) override {
    return !Fails(kSync, error) && real_.Sync(handle, error);
  }
  bool Close(platform::HostHandle handle, unsigned long* error) override {
    bool fails = Fails(kClose, error);
    unsigned long real_error = 0;
    bool closed = real_.Close(handle, &real_error);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --open_;
    }
    if (fails) return false;
    *error = real_error;
    return closed;
  }
  std::string NameBeside(const std::string& target) override { return real_.NameBeside(target); }
  bool Link(platform::HostHandle handle, const std::string& name, unsigned long* error) override {
    return !Fails(kLink, error) && real_.Link(handle, name, error);
  }
  bool Rename(const std::string& from, const std::string& to, unsigned long* error) override {
    return !Fails(kRename, error) && real_.Rename(from, to, error);
  }
  bool Remove(const std::string& name, unsigned long* error) override {
    return !Fails(kRemove, error) && real_.Remove(name, error);
  }

 private:
  bool Fails(Call call, unsigned long* error) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_[call];
    if (call != fault_ || skip_-- > 0) return false;
    fault_ = kCallCount;
    *error = error_;
    return true;
  }
  bool Opened(bool opened) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (opened) ++open_;
    return opened;
  }

  platform::StagedFileCalls& real_;
  mutable std::mutex mutex_;
  Call fault_ = kCallCount;
  unsigned long error_ = 0;
  int skip_ = 0;
  std::array<int, kCallCount> counts_ = {};
  int open_ = 0;
};

inline const char* FaultyStagedFileCalls::NameOf(Call call) {
  static const char* const kNames[] = {"Locate", "OpenInPlace", "CreateUnnamed", "Duplicate",
                                       "CreateNamed", "SetModeAndOwner", "Write", "Truncate",
                                       "Sync", "Close", "Link", "Rename", "Remove"};
  return call < kCallCount ? kNames[call] : "none";
}

}  // namespace testing_support

#endif  // RUKC_TESTS_PLATFORM_FAULTY_STAGED_FILE_CALLS_H_
