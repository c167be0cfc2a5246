// HostFileSystem(): the platform's files and standard streams behind the
// FileSystem interface, each call handed to the host's own services.
#include "platform/console.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/host_files.h"
#include "platform/scratch_file.h"
#include "platform/staged_file.h"

namespace platform {
namespace {

class HostFiles final : public FileSystem {
 public:
  std::unique_ptr<InputFile> OpenInput(const std::string& path, const std::string& host_path,
                                       std::string* err) override {
    return RegularFile::Open(path, host_path, err);
  }
  std::unique_ptr<TextInput> OpenText(const std::string& path, std::string* err) override {
    return File::Open(path, "rt", err);
  }
  bool FindEntries(const std::string& pattern, std::vector<DirEntry>* entries,
                   DirectoryWalk* walk, std::string* err) override {
    return platform::FindEntries(pattern, entries, walk, err);
  }
  bool GetCurrentDir(std::string* dir, std::string* err) override {
    return platform::GetCurrentDir(dir, err);
  }
  bool IsSameFile(const std::string& keyword_file, const std::string& input) override {
    return platform::IsSameFile(keyword_file, input);
  }
  bool IsSpecialFile(const std::string& path) override { return platform::IsSpecialFile(path); }
  std::uint64_t FileSizeOf(const std::string& path, const std::string& host_path) override {
    return platform::FileSizeOf(path, host_path);
  }
  std::unique_ptr<StagedOutput> CreateStaged(const std::string& path, std::string* err,
                                             unsigned long* code) override {
    return StagedFile::Create(path, err, code);
  }
  std::unique_ptr<ScratchSpace> CreateScratch(const std::string& folder,
                                              std::string* err) override {
    return ScratchFile::Create(folder, err);
  }
  void WriteOut(std::string_view bytes) override { platform::WriteOut(bytes); }
  void WriteOut(const ConsoleText& text) override { platform::WriteOut(text); }
  void WriteErr(std::string_view bytes) override { platform::WriteErr(bytes); }
  void WriteErr(const ConsoleText& text) override { platform::WriteErr(text); }
};

}  // namespace

FileSystem& HostFileSystem() {
  static HostFiles files;
  return files;
}

}  // namespace platform
