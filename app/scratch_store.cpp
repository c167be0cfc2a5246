#include "app/scratch_store.h"

#include <utility>

#include "app/said_lines.h"
#include "text/messages.h"

namespace {

// A run whose store fails to take bytes goes on without it, unsaid. Bytes
// that cannot be read back fail their item, and so the run: that is said in
// the item's place.
class ScratchStore final : public HeldStore {
 public:
  explicit ScratchStore(std::unique_ptr<platform::ScratchSpace> file) : file_(std::move(file)) {}

  bool Put(std::string_view bytes, std::uint64_t* where) override {
    std::string err;
    return file_->Append(bytes, where, &err);
  }
  bool Get(std::uint64_t where, char* out, std::size_t size, std::string* loss) override {
    std::string err;
    if (file_->ReadAt(where, out, size, &err)) return true;
    *loss = HeldLine(kScratchFileNotRead, err);
    return false;
  }

 private:
  std::unique_ptr<platform::ScratchSpace> file_;
};

}  // namespace

std::unique_ptr<HeldStore> MakeScratchStore(platform::FileSystem& files,
                                            const std::string& folder) {
  std::string err;
  std::unique_ptr<platform::ScratchSpace> file = files.CreateScratch(folder, &err);
  if (file == nullptr) return nullptr;
  return std::make_unique<ScratchStore>(std::move(file));
}
