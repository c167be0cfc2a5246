#include "app/scratch_store.h"

#include <utility>

#include "platform/console.h"
#include "platform/scratch_file.h"
#include "text/message_text.h"
#include "text/messages.h"

namespace {

// A run whose store fails to take bytes goes on without it, unsaid. Bytes
// that cannot be read back fail their item, and so the run: that is said.
class ScratchStore final : public HeldStore {
 public:
  explicit ScratchStore(std::unique_ptr<platform::ScratchFile> file) : file_(std::move(file)) {}

  bool Put(std::string_view bytes, std::uint64_t* where) override {
    std::string err;
    return file_->Append(bytes, where, &err);
  }
  bool Get(std::uint64_t where, char* out, std::size_t size) override {
    std::string err;
    if (file_->ReadAt(where, out, size, &err)) return true;
    platform::WriteErr(FillMessage(kScratchFileNotRead, err) + "\n");
    return false;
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
