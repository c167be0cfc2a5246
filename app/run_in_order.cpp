#include "app/run_in_order.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

unsigned DefaultScanJobs() {
  // Zero when the standard library cannot tell.
  unsigned hardware = std::thread::hardware_concurrency();
  return std::clamp(hardware, 1u, kMaxScanJobs);
}

namespace {

constexpr int kStreams = 2;

// An item that finished before its turn, with what it wrote.
struct Slot {
  std::string held[kStreams];
  bool done = false;
  bool ok = true;
};

// One ordered run. The thread whose item has the turn is the only one that
// delivers: the producer of that item while it runs, or the thread that
// finished the item before it, which then delivers the finished items that
// follow, in order, until it meets one still running.
class OrderedRun {
 public:
  explicit OrderedRun(const OrderedWork& work)
      : work_(work), window_(kSlotsPerJob * std::max(work.jobs, 1u)), slots_(window_) {}

  // A thread's loop: takes the next item until none is left.
  void Work();

 private:
  friend class ItemWriter;

  // Delivers the finished items from the turn on; called by the thread
  // that has the turn, with the lock held.
  void AdvanceLocked(std::unique_lock<std::mutex>& lock);

  const OrderedWork& work_;
  const std::size_t window_;
  std::vector<Slot> slots_;
  std::mutex mutex_;
  std::condition_variable changed_;  // the turn moved, or the run stopped
  std::size_t next_ = 0;             // the next item to start
  std::atomic<std::size_t> turn_{0};
  std::atomic<std::size_t> held_bytes_{0};
  std::atomic<bool> stopped_{false};
};

class ItemWriter : public ItemOutput {
 public:
  ItemWriter(OrderedRun* run, std::size_t index) : run_(run), index_(index) {}

  void Write(OutputStream stream, std::string_view bytes) override {
    if (dropped_) return;
    if (!direct_ && run_->turn_.load() == index_) TakeTurn();
    if (direct_) return run_->work_.deliver(stream, bytes);
    if (run_->stopped_.load()) return Drop();
    held_[static_cast<int>(stream)].append(bytes);
    held_size_ += bytes.size();
    Count(bytes.size());
  }

  void Reserve(std::size_t bytes) override {
    reserved_ += bytes;
    Count(bytes);
  }

  void Release(std::size_t bytes) override {
    reserved_ -= bytes;
    run_->held_bytes_ -= bytes;
  }

  // Hands what is still held to the run; the item is finished.
  void Complete(bool ok) {
    Release(reserved_);
    std::unique_lock<std::mutex> lock(run_->mutex_);
    Slot& slot = run_->slots_[index_ % run_->window_];
    for (int s = 0; s < kStreams; ++s) slot.held[s] = std::move(held_[s]);
    slot.done = true;
    slot.ok = ok;
    if (run_->turn_ == index_) run_->AdvanceLocked(lock);
  }

 private:
  // From now on this item's bytes go straight out.
  void TakeTurn() {
    direct_ = true;
    for (int s = 0; s < kStreams; ++s) {
      if (!held_[s].empty()) run_->work_.deliver(static_cast<OutputStream>(s), held_[s]);
      std::string().swap(held_[s]);
    }
    ReleaseHeld();
  }

  // Counts bytes the item holds; past the limit it waits for its turn (or
  // the run's stop), which the item at its turn never does.
  void Count(std::size_t bytes) {
    std::size_t held = run_->held_bytes_.fetch_add(bytes) + bytes;
    if (direct_ || dropped_ || held <= run_->work_.held_limit) return;
    std::unique_lock<std::mutex> lock(run_->mutex_);
    run_->changed_.wait(lock, [this] { return run_->stopped_ || run_->turn_ == index_; });
    lock.unlock();
    if (run_->stopped_) return Drop();
    TakeTurn();
  }

  void Drop() {
    dropped_ = true;
    for (std::string& held : held_) std::string().swap(held);
    ReleaseHeld();
  }

  void ReleaseHeld() {
    run_->held_bytes_ -= held_size_;
    held_size_ = 0;
  }

  OrderedRun* run_;
  std::size_t index_;
  std::string held_[kStreams];
  std::size_t held_size_ = 0;
  std::size_t reserved_ = 0;
  bool direct_ = false;
  bool dropped_ = false;
};

void OrderedRun::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] {
      return stopped_ || next_ >= work_.count || next_ < turn_ + window_;
    });
    if (stopped_ || next_ >= work_.count) return;
    std::size_t i = next_++;
    lock.unlock();
    ItemWriter writer(this, i);
    bool ok = work_.produce(i, writer);
    writer.Complete(ok);
    lock.lock();
  }
}

void OrderedRun::AdvanceLocked(std::unique_lock<std::mutex>& lock) {
  for (;;) {
    std::size_t turn = turn_;
    Slot& slot = slots_[turn % window_];
    if (stopped_ || turn >= work_.count || !slot.done) return;
    std::string held[kStreams];
    for (int s = 0; s < kStreams; ++s) held[s].swap(slot.held[s]);
    bool ok = slot.ok;
    slot = Slot();
    // The slot stays unused until the turn moves on, and no other thread
    // delivers meanwhile: the lock is not needed to write.
    lock.unlock();
    std::size_t size = 0;
    for (int s = 0; s < kStreams; ++s) {
      if (!held[s].empty()) work_.deliver(static_cast<OutputStream>(s), held[s]);
      size += held[s].size();
    }
    held_bytes_ -= size;
    bool go_on = work_.finish(turn, ok);
    lock.lock();
    if (go_on) {
      turn_ = turn + 1;
    } else {
      stopped_ = true;
    }
    changed_.notify_all();
  }
}

}  // namespace

void RunInOrder(const OrderedWork& work) {
  if (work.count == 0) return;
  OrderedRun run(work);
  std::vector<std::thread> workers;
  for (unsigned j = 1; j < work.jobs && j < work.count; ++j) {
    try {
      workers.emplace_back([&run] { run.Work(); });
    } catch (const std::system_error&) {
      break;  // as many as the system gives
    }
  }
  run.Work();
  for (std::thread& worker : workers) worker.join();
}
