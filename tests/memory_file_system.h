// MemoryFileSystem: a FileSystem held in memory, for tests of the core's
// paths that a real disk seldom takes: any open, read, listing, creation,
// write or commit can be made to fail, at any byte, with the reason given;
// what the run says on its standard streams is kept.
//
// Paths are the core's texts ("\" between folders) and are matched exactly,
// letter case included; folders come into being with the files added in
// them. Listings come in the host's order (names with a-z folded to A-Z,
// ties by bytes). Reading in text mode turns CR LF into LF and ends at
// 0x1A; the keyword file is written with CR LF for each LF.
#ifndef RUKC_TESTS_MEMORY_FILE_SYSTEM_H_
#define RUKC_TESTS_MEMORY_FILE_SYSTEM_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace testing_support {

class MemoryFileSystem final : public platform::FileSystem {
 public:
  MemoryFileSystem();

  // What is there.
  void AddFile(const std::string& path, std::string bytes);
  void AddFolder(const std::string& path);
  // A FIFO or device: opens are refused, and it is special.
  void AddSpecial(const std::string& path);
  void SetCurrentDir(std::string dir) { current_dir_ = std::move(dir); }

  // What fails, with the system's reason a real call would give.
  void FailOpen(const std::string& path, std::string reason);
  // Reads of `path` give its first `bytes` bytes, then fail.
  void FailReadAfter(const std::string& path, std::size_t bytes, std::string reason);
  void FailListing(const std::string& folder, std::string reason);
  void FailCurrentDir(std::string reason) { current_dir_error_ = std::move(reason); }
  void FailCreate(std::string reason, unsigned long code);
  // The keyword file takes `bytes` bytes (as written, CR LF included), then
  // every write fails.
  void FailWriteAfter(std::size_t bytes, std::string reason);
  void FailCommit(std::string reason);
  void FailScratch(std::string reason) { scratch_error_ = std::move(reason); }
  // The scratch space takes `bytes` bytes, then every append fails (the
  // space a failed one asked for is not used again).
  void FailScratchAppendAfter(std::size_t bytes) { scratch_limit_ = bytes; }
  // The scratch space's appends and reads so far.
  std::size_t scratch_calls() const { return scratch_calls_; }

  // What the run left.
  bool Exists(const std::string& path) const;
  std::string FileBytes(const std::string& path) const;
  std::string out() const;
  std::string err() const;
  // The keyword files staged and not committed (all gone once the run is).
  int open_staged() const;

  // platform::FileSystem.
  std::unique_ptr<platform::InputFile> OpenInput(const std::string& path,
                                                 const std::string& host_path,
                                                 std::string* err) override;
  std::unique_ptr<platform::TextInput> OpenText(const std::string& path, std::string* err) override;
  bool FindEntries(const std::string& pattern, std::vector<platform::DirEntry>* entries,
                   platform::DirectoryWalk* walk, std::string* err) override;
  bool GetCurrentDir(std::string* dir, std::string* err) override;
  bool IsSameFile(const std::string& keyword_file, const std::string& input) override;
  bool IsSpecialFile(const std::string& path) override;
  std::uint64_t FileSizeOf(const std::string& path, const std::string& host_path) override;
  std::unique_ptr<platform::StagedOutput> CreateStaged(const std::string& path, std::string* err,
                                                       unsigned long* code) override;
  std::unique_ptr<platform::ScratchSpace> CreateScratch(const std::string& folder,
                                                        std::string* err) override;
  void WriteOut(std::string_view bytes) override;
  void WriteOut(const platform::ConsoleText& text) override;
  void WriteErr(std::string_view bytes) override;
  void WriteErr(const platform::ConsoleText& text) override;

 private:
  friend class MemoryStaged;
  struct ReadFailure {
    std::size_t after;
    std::string reason;
  };
  // The bytes a reading of `path` gets, and where it fails; false, with the
  // reason, when it cannot be opened.
  bool OpenBytes(const std::string& path, std::string* bytes, ReadFailure* failure,
                 std::string* err);
  void Put(const std::string& path, std::string bytes);

  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::set<std::string> folders_;
  std::set<std::string> special_;
  std::map<std::string, std::string> open_failures_;
  std::map<std::string, ReadFailure> read_failures_;
  std::map<std::string, std::string> listing_failures_;
  std::string current_dir_ = "C:\\work";
  std::string current_dir_error_;
  std::string create_error_;
  unsigned long create_code_ = 0;
  std::size_t write_limit_ = SIZE_MAX;
  std::string write_error_;
  std::string commit_error_;
  std::string scratch_error_;
  std::size_t scratch_limit_ = SIZE_MAX;
  std::atomic<std::size_t> scratch_calls_{0};
  std::string out_, err_;
  int open_staged_ = 0;
};

}  // namespace testing_support

#endif  // RUKC_TESTS_MEMORY_FILE_SYSTEM_H_
