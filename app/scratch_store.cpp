#include "app/scratch_store.h"

#include <utility>

#include "platform/scratch_file.h"

namespace {

// The reasons of a failure are not shown: a run whose store fails goes on
// without it, and bytes that cannot be read back fail their item.
class ScratchStore final : public HeldStore {
 public:
  explicit ScratchStore(std::unique_ptr<platform::ScratchFile> file) : file_(std::move(file)) {}

  bool Put(std::string_view bytes, std::uint64_t* where) override {
    std::string err;
    return file_->Append(bytes, where, &err);
  }
  bool Get(std::uint64_t where, char* out, std::size_t size) override {
    std::string err;
    return file_->ReadAt(where, out, size, &err);
  }

 private:
  std::unique_ptr<platform::ScratchFile> file_;
};

}  // namespace

std::unique_ptr<HeldStore> MakeScratchStore(const std::string& folder) {
  std::string err;
  std::unique_ptr<platform::ScratchFile> file = platform::ScratchFile::Create(folder, &err);
  if (file == nullptr) return nullptr;
  return std::make_unique<ScratchStore>(std::move(file));
}
