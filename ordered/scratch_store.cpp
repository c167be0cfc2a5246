#include "ordered/scratch_store.h"

#include <utility>

namespace {

// A run whose store fails to take bytes goes on without it, unsaid. Bytes
// that cannot be read back fail their item, and so the run: that is said in
// the item's place.
class ScratchStore final : public HeldStore {
 public:
  ScratchStore(std::unique_ptr<platform::ScratchSpace> file, LossLine say_loss)
      : file_(std::move(file)), say_loss_(std::move(say_loss)) {}

  bool Put(std::string_view bytes, std::uint64_t* where) override {
    std::string err;
    return file_->Append(bytes, where, &err);
  }
  bool Get(std::uint64_t where, char* out, std::size_t size, std::string* loss) override {
    std::string err;
    if (file_->ReadAt(where, out, size, &err)) return true;
    *loss = say_loss_(err);
    return false;
  }

 private:
  std::unique_ptr<platform::ScratchSpace> file_;
  LossLine say_loss_;
};

}  // namespace

std::unique_ptr<HeldStore> MakeScratchStore(platform::FileSystem& files, const std::string& folder,
                                            LossLine say_loss) {
  std::string err;
  std::unique_ptr<platform::ScratchSpace> file = files.CreateScratch(folder, &err);
  if (file == nullptr) return nullptr;
  return std::make_unique<ScratchStore>(std::move(file), std::move(say_loss));
}
