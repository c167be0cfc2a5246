// CapturedStreams: the host's files with the standard streams kept in
// memory, for in-process runs whose output a test reads.
#ifndef RUKC_TESTS_CAPTURED_STREAMS_H_
#define RUKC_TESTS_CAPTURED_STREAMS_H_

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/staged_file.h"

namespace testing_support {

class CapturedStreams final : public platform::FileSystem {
 public:
  std::string out() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return out_;
  }
  std::string err() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return err_;
  }

  std::unique_ptr<platform::InputFile> OpenInput(const std::string& path,
                                                 const std::string& host_path,
                                                 std::string* err) override {
    return host_.OpenInput(path, host_path, err);
  }
  std::unique_ptr<platform::TextInput> OpenText(const std::string& path,
                                                std::string* err) override {
    return host_.OpenText(path, err);
  }
  bool FindEntries(const std::string& pattern, std::vector<platform::DirEntry>* entries,
                   platform::DirectoryWalk* walk, std::string* err) override {
    return host_.FindEntries(pattern, entries, walk, err);
  }
  bool GetCurrentDir(std::string* dir, std::string* err) override {
    return host_.GetCurrentDir(dir, err);
  }
  bool IsSameFile(const std::string& keyword_file, const std::string& input) override {
    return host_.IsSameFile(keyword_file, input);
  }
  bool IsSpecialFile(const std::string& path) override { return host_.IsSpecialFile(path); }
  std::uint64_t FileSizeOf(const std::string& path, const std::string& host_path) override {
    return host_.FileSizeOf(path, host_path);
  }
  // The keyword file made through `calls` (which must outlive the runs)
  // instead of the host's own.
  void UseStagedFileCalls(platform::StagedFileCalls* calls) { staged_calls_ = calls; }

  std::unique_ptr<platform::StagedOutput> CreateStaged(const std::string& path, std::string* err,
                                                       unsigned long* code) override {
    if (staged_calls_ != nullptr) return platform::StagedFile::Create(*staged_calls_, path, err, code);
    return host_.CreateStaged(path, err, code);
  }
  std::unique_ptr<platform::ScratchSpace> CreateScratch(const std::string& folder,
                                                        std::string* err) override {
    return host_.CreateScratch(folder, err);
  }
  void WriteOut(std::string_view bytes) override { Append(&out_, bytes); }
  void WriteOut(const platform::ConsoleText& text) override { Append(&out_, text.bytes()); }
  void WriteErr(std::string_view bytes) override { Append(&err_, bytes); }
  void WriteErr(const platform::ConsoleText& text) override { Append(&err_, text.bytes()); }

 private:
  void Append(std::string* stream, std::string_view bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    stream->append(bytes);
  }

  platform::FileSystem& host_ = platform::HostFileSystem();
  platform::StagedFileCalls* staged_calls_ = nullptr;
  mutable std::mutex mutex_;
  std::string out_, err_;
};

}  // namespace testing_support

#endif  // RUKC_TESTS_CAPTURED_STREAMS_H_
