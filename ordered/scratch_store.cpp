#include "ordered/scratch_store.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// Items put their held output here a few kilobytes at a time, from several
// threads: gathered into pieces of this size before they go to the file,
// they take few calls of the file system.
constexpr std::size_t kFilePiece = 2 * kStorePiece;

// A run whose store fails to take bytes goes on without it, unsaid. Bytes
// that cannot be read back fail their item, and so the run: that is said in
// the item's place.
class ScratchStore final : public HeldStore {
 public:
  ScratchStore(std::unique_ptr<platform::ScratchSpace> file, LossLine say_loss)
      : file_(std::move(file)), say_loss_(std::move(say_loss)) {}

  bool Put(std::string_view bytes, std::uint64_t* where) override {
    std::unique_lock<std::mutex> lock(mutex_);
    if (bytes.size() >= kFilePiece) {
      // Straight to the file, after what was gathered: with the lock held,
      // so that nothing is gathered meanwhile.
      written_.wait(lock, [this] { return !writing_ || failed_; });
      if (failed_ || !Append(gathered_, gathered_from_)) return Refuse();
      gathered_from_ += gathered_.size();
      gathered_.clear();
      if (!Append(bytes, gathered_from_)) return Refuse();
      *where = gathered_from_;
      gathered_from_ += bytes.size();
      return true;
    }
    for (;;) {
      if (failed_) return false;
      if (gathered_.empty() || gathered_.size() + bytes.size() <= kFilePiece) break;
      if (writing_) {
        written_.wait(lock);
        continue;
      }
      // What is gathered goes to the file without the lock; meanwhile more
      // is gathered, after it.
      writing_piece_.swap(gathered_);
      writing_from_ = gathered_from_;
      gathered_from_ += writing_piece_.size();
      writing_ = true;
      lock.unlock();
      bool written = Append(writing_piece_, writing_from_);
      lock.lock();
      writing_ = false;
      written_.notify_all();
      if (!written) return Refuse();
      writing_piece_.clear();
      break;
    }
    if (gathered_.capacity() < kFilePiece) gathered_.reserve(kFilePiece);
    *where = gathered_from_ + gathered_.size();
    gathered_.append(bytes);
    return true;
  }

  bool Get(std::uint64_t where, char* out, std::size_t size, std::string* loss) override {
    std::unique_lock<std::mutex> lock(mutex_);
    // Bytes not yet in the file, or kept in memory since the file failed.
    const std::string* held = nullptr;
    std::uint64_t from = 0;
    if (where >= gathered_from_) {
      held = &gathered_;
      from = gathered_from_;
    } else if (where >= writing_from_ && where - writing_from_ < writing_piece_.size()) {
      held = &writing_piece_;
      from = writing_from_;
    }
    if (held != nullptr) {
      if (where - from + size > held->size()) return Lost("no such bytes", loss);
      std::memcpy(out, held->data() + (where - from), size);
      return true;
    }
    // A piece once in the file stays as it is: read without the lock.
    lock.unlock();
    std::string err;
    return file_->ReadAt(where, out, size, &err) || Lost(err, loss);
  }

 private:
  // Writes `bytes` at the end of the file, which is `at`; false when the
  // file did not take them all. Nothing more is put then, and what was put
  // before and is not in the file stays in memory.
  bool Append(std::string_view bytes, std::uint64_t at) {
    if (bytes.empty()) return true;
    std::string err;
    std::uint64_t end = 0;
    return file_->Append(bytes, &end, &err) && end == at;
  }

  bool Refuse() {
    failed_ = true;
    return false;
  }

  bool Lost(const std::string& reason, std::string* loss) {
    *loss = say_loss_(reason);
    return false;
  }

  std::unique_ptr<platform::ScratchSpace> file_;
  LossLine say_loss_;
  std::mutex mutex_;
  std::condition_variable written_;  // the piece that was being written is in the file
  std::string gathered_;             // put, not yet in the file
  std::uint64_t gathered_from_ = 0;  // where gathered_ begins
  std::string writing_piece_;        // on its way to the file (or refused by it); else empty
  std::uint64_t writing_from_ = 0;   // where it begins
  bool writing_ = false;
  bool failed_ = false;  // the file refused once
};

}  // namespace

std::unique_ptr<HeldStore> MakeScratchStore(platform::FileSystem& files, const std::string& folder,
                                            LossLine say_loss) {
  std::string err;
  std::unique_ptr<platform::ScratchSpace> file = files.CreateScratch(folder, &err);
  if (file == nullptr) return nullptr;
  return std::make_unique<ScratchStore>(std::move(file), std::move(say_loss));
}
