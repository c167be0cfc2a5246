#include "app/run_in_order.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/held_output.h"
#include "app/start_order.h"

unsigned DefaultScanJobs() {
  // Zero when the standard library cannot tell.
  unsigned hardware = std::thread::hardware_concurrency();
  return std::clamp(hardware, 1u, kMaxScanJobs);
}

namespace {

// An item that finished before its turn, with what it wrote.
struct Slot {
  std::unique_ptr<HeldOutput> held;  // null when it holds nothing
  bool done = false;
  bool ok = true;
};

// One ordered run. The thread whose item has the turn is the only one that
// delivers: the producer of that item while it runs, or the thread that
// finished the item before it, which then delivers the finished items that
// follow, in order, until it meets one still running.
class OrderedRun final : public ItemSink {
 public:
  explicit OrderedRun(const OrderedWork& work)
      : work_(work),
        window_(WindowOf(work)),
        store_from_(work.held_limit / 8),
        slots_(window_),
        count_(work.find ? 0 : work.count),
        found_all_(!work.find),
        start_order_(count_),
        weighs_(work.weigh && work.heavy_from > 0 && work.jobs > 1) {}

  // A thread's loop: takes the next item until none is left. An exception
  // stops the run (see Abort).
  void Work();

  // Runs the work's finder; the items are all found when it returns.
  void Find();
  void FoundUpTo(std::size_t count) override;

  // Stops the run for an exception of one of its threads, which RunInOrder
  // throws again; the first one counts.
  void Abort(std::exception_ptr failure);
  std::exception_ptr failure() const { return failure_; }

 private:
  friend class ItemWriter;

  // The items that may be under way at once: slots for all of them, up to
  // kSlotsPerJob a thread.
  static std::size_t WindowOf(const OrderedWork& work) {
    std::size_t most = kSlotsPerJob * std::max(work.jobs, 1u);
    return work.find ? most : std::clamp<std::size_t>(work.count, 1, most);
  }

  // Heavy items found by a thread, with their weights, to be handed to the
  // start order under the lock.
  using HeavyItems = std::vector<std::pair<std::size_t, std::uint64_t>>;
  void Weigh(std::size_t i, HeavyItems* heavy) {
    std::uint64_t weight = work_.weigh(i);
    if (weight >= work_.heavy_from) heavy->emplace_back(i, weight);
  }

  // Weighs the items of a run that knows them all, on every thread, and
  // returns once all are weighed and the heavy ones known.
  void WeighAll();
  void TakeItems();

  // Delivers the finished items from the turn on; called by the thread
  // that has the turn, with the lock held.
  void AdvanceLocked(std::unique_lock<std::mutex>& lock);

  // Delivers what an item held, by the thread that has the turn; false
  // when bytes in the store could not be got back. The store is looked at
  // only when the item put something there, which made it.
  bool DeliverHeld(const HeldOutput& held) {
    return held.DeliverTo(held.stored() ? store_.get() : nullptr, work_.deliver);
  }

  // The held store, made at the first call; null when there is none or it
  // failed once.
  HeldStore* Store();
  void StoreFailed() { store_failed_ = true; }

  const OrderedWork& work_;
  const std::size_t window_;
  const std::size_t store_from_;  // held bytes past which output is stored
  std::vector<Slot> slots_;
  std::mutex mutex_;
  std::condition_variable changed_;  // the turn moved, items were found, or the run stopped
  std::size_t count_;                // the items found so far
  bool found_all_;
  StartOrder start_order_;
  const bool weighs_;
  std::atomic<std::size_t> next_weighed_{0};
  std::size_t weighed_count_ = 0;
  std::atomic<std::size_t> turn_{0};
  std::atomic<std::size_t> held_bytes_{0};
  std::atomic<bool> stopped_{false};
  std::exception_ptr failure_;
  unsigned free_threads_ = 0;  // threads in Work waiting for an item
  std::once_flag store_made_;
  std::unique_ptr<HeldStore> store_;
  std::atomic<bool> store_failed_{false};
};

HeldStore* OrderedRun::Store() {
  std::call_once(store_made_, [this] {
    if (work_.make_store) store_ = work_.make_store();
  });
  return store_failed_ ? nullptr : store_.get();
}

class ItemWriter : public ItemOutput {
 public:
  ItemWriter(OrderedRun* run, std::size_t index) : run_(run), index_(index) {}

  void Write(OutputStream stream, std::string_view bytes) override {
    if (dropped_) return;
    if (!direct_ && run_->turn_.load() == index_) TakeTurn();
    if (dropped_) return;
    if (direct_) return run_->work_.deliver(stream, bytes);
    if (run_->stopped_.load()) return Drop();
    held_.Append(stream, bytes);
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

  HeldStore* Store() override { return run_->Store(); }

  // Hands what is still held to the run; the item is finished.
  void Complete(bool ok) {
    Release(reserved_);
    if (storing_ && !direct_ && !dropped_) PutHeld(1);
    std::unique_lock<std::mutex> lock(run_->mutex_);
    Slot& slot = run_->slots_[index_ % run_->window_];
    if (!held_.empty()) slot.held = std::make_unique<HeldOutput>(std::move(held_));
    slot.done = true;
    slot.ok = ok && !failed_;
    if (run_->turn_ == index_) run_->AdvanceLocked(lock);
  }

 private:
  // From now on this item's bytes go straight out.
  void TakeTurn() {
    direct_ = true;
    bool delivered = run_->DeliverHeld(held_);
    ForgetHeld();
    if (!delivered) {
      failed_ = true;
      dropped_ = true;
    }
  }

  // Counts bytes the item holds. Past the store's share of the limit its
  // output goes to the store; past the whole limit, or with no store, it
  // waits for its turn (or the run's stop), which the item at its turn
  // never does.
  void Count(std::size_t bytes) {
    std::size_t held = run_->held_bytes_.fetch_add(bytes) + bytes;
    if (direct_ || dropped_) return;
    if (!storing_ && held > run_->store_from_ && run_->Store() != nullptr) {
      storing_ = true;
      PutHeld(1);
    } else if (storing_) {
      PutHeld(kStorePiece);
    }
    if (run_->held_bytes_.load() <= run_->work_.held_limit) return;
    std::unique_lock<std::mutex> lock(run_->mutex_);
    run_->changed_.wait(lock, [this] { return run_->stopped_ || run_->turn_ == index_; });
    lock.unlock();
    if (run_->stopped_) return Drop();
    TakeTurn();
  }

  // Moves the bytes of each stream that holds at least `least` of them to
  // the store. When the store fails, they stay, and nothing more goes there.
  void PutHeld(std::size_t least) {
    std::size_t moved = 0;
    bool put = held_.PutInto(run_->Store(), least, &moved);
    run_->held_bytes_ -= moved;
    if (!put) {
      run_->StoreFailed();
      storing_ = false;
    }
  }

  void Drop() {
    dropped_ = true;
    ForgetHeld();
  }

  // Empties what the item held, and uncounts its bytes in memory.
  void ForgetHeld() {
    run_->held_bytes_ -= held_.MemorySize();
    held_.Clear();
  }

  OrderedRun* run_;
  std::size_t index_;
  HeldOutput held_;
  std::size_t reserved_ = 0;
  bool direct_ = false;
  bool dropped_ = false;
  bool storing_ = false;  // its output goes to the store
  bool failed_ = false;   // held bytes were lost
};

void OrderedRun::Find() {
  try {
    work_.find(*this);
  } catch (...) {
    Abort(std::current_exception());
  }
  std::lock_guard<std::mutex> lock(mutex_);
  found_all_ = true;
  changed_.notify_all();
}

void OrderedRun::Abort(std::exception_ptr failure) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!failure_) failure_ = failure;
  stopped_ = true;
  changed_.notify_all();
}

void OrderedRun::FoundUpTo(std::size_t count) {
  // The new items are weighed here, on the finder's thread, before any of
  // them can start.
  HeavyItems heavy;
  std::size_t known = next_weighed_.exchange(count);
  if (weighs_) {
    for (std::size_t i = known; i < count; ++i) Weigh(i, &heavy);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (count <= count_) return;
  count_ = count;
  start_order_.Grow(count);
  for (const auto& [i, weight] : heavy) start_order_.AddHeavy(i, weight);
  changed_.notify_all();
}

void OrderedRun::WeighAll() {
  if (!weighs_ || work_.find) return;
  HeavyItems heavy;
  std::size_t done = 0;
  for (std::size_t i; (i = next_weighed_++) < count_; ++done) Weigh(i, &heavy);
  std::unique_lock<std::mutex> lock(mutex_);
  for (const auto& [i, weight] : heavy) start_order_.AddHeavy(i, weight);
  weighed_count_ += done;
  if (weighed_count_ == count_) changed_.notify_all();
  changed_.wait(lock, [this] { return stopped_ || weighed_count_ == count_; });
}

void OrderedRun::Work() {
  try {
    WeighAll();
    TakeItems();
  } catch (...) {
    Abort(std::current_exception());
  }
}

void OrderedRun::TakeItems() {
  std::unique_lock<std::mutex> lock(mutex_);
  struct Free {  // counts this thread among the free ones while it waits
    unsigned& count;
    explicit Free(unsigned& c) : count(c) { ++count; }
    ~Free() { --count; }
  };
  for (;;) {
    std::size_t i = StartOrder::kNone;
    {
      Free free(free_threads_);
      changed_.wait(lock, [&] {
        if (stopped_ || (found_all_ && start_order_.AllStarted())) return true;
        // The last thread free takes the item at the turn when nobody works
        // on it yet: a heavy one here could leave every thread waiting for
        // a turn that nobody works on. The item at the turn never waits,
        // and when it is done its thread is free again.
        bool turn_waits = turn_ < count_ && !start_order_.IsStarted(turn_);
        i = start_order_.Next(turn_ + window_, free_threads_ == 1 && turn_waits);
        return i != StartOrder::kNone;
      });
    }
    if (i == StartOrder::kNone) return;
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
    if (stopped_ || turn >= count_ || !slot.done) return;
    std::unique_ptr<HeldOutput> held = std::move(slot.held);
    bool ok = slot.ok;
    slot = Slot();
    // The slot stays unused until the turn moves on, and no other thread
    // delivers meanwhile: the lock is not needed to write.
    lock.unlock();
    if (held != nullptr) {
      if (!DeliverHeld(*held)) ok = false;
      held_bytes_ -= held->MemorySize();
    }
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
  if (!work.find && work.count == 0) return;
  OrderedRun run(work);
  std::thread finder;
  if (work.find && work.jobs > 1) {
    try {
      finder = std::thread([&run] { run.Find(); });
    } catch (...) {
      // No thread for it (or no memory to make one): it runs first, here.
    }
  }
  if (work.find && !finder.joinable()) run.Find();
  std::vector<std::thread> workers;
  try {
    workers.reserve(work.jobs);
    for (unsigned j = 1; j < work.jobs && (work.find || j < work.count); ++j) {
      workers.emplace_back([&run] { run.Work(); });
    }
  } catch (...) {
    // As many as the system gives.
  }
  run.Work();
  for (std::thread& worker : workers) worker.join();
  if (finder.joinable()) finder.join();
  if (run.failure()) std::rethrow_exception(run.failure());
}
