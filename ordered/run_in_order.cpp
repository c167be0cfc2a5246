#include "ordered/run_in_order.h"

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

#include "ordered/held_bytes.h"
#include "ordered/held_output.h"
#include "ordered/invariant.h"
#include "ordered/start_order.h"

unsigned DefaultScanJobs() {
  // Zero when the standard library cannot tell.
  unsigned hardware = std::thread::hardware_concurrency();
  return std::clamp(hardware, 1u, kMaxScanJobs);
}

namespace {

// What the producer of an item has handed over for delivery.
struct Slot {
  // Handed over and not yet delivered; made at the first hand-over, so that
  // a window of thousands of slots costs little.
  std::unique_ptr<HeldOutput> output;
  bool done = false;  // the producer has finished
  bool ok = true;     // what it returned
  bool lost = false;  // bytes it held could not be got back
};

// Once an item at the turn has handed over this much that the calling
// thread has not yet delivered, its producer waits.
constexpr std::size_t kHandOverPiece = 64 * 1024;

class OrderedRun final : public ItemSink {
 public:
  explicit OrderedRun(const OrderedWork& work)
      : work_(work),
        window_(WindowOf(work)),
        store_from_(work.held_limit / 8),
        hand_over_piece_(std::min(kHandOverPiece, std::max<std::size_t>(work.held_limit / 32, 1))),
        slots_(window_),
        count_(work.find ? 0 : work.count),
        found_all_(!work.find),
        start_order_(count_),
        weighs_(work.weigh && work.heavy_from > 0 && work.jobs > 1) {}

  // A worker's loop: takes the next item until none is left. Each worker
  // is counted from before its thread starts until its loop ends.
  void Work();
  void WorkerStarting();
  void WorkerEnded();
  // The calling thread's loop: delivers every item in order, and does the
  // item at the turn itself when no worker has taken it.
  void Deliver();

  // Runs the work's finder; the items are all found when it returns.
  void Find();
  void FoundUpTo(std::size_t count) override;

  // Stops the run for an exception of one of its threads, which RunInOrder
  // throws again; the first one counts.
  void Abort(std::exception_ptr failure);
  std::exception_ptr failure() {
    std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
  }
  // Once every thread has ended: a run that was not stopped delivered all
  // it held.
  void CheckAllDelivered() {
    std::lock_guard<std::mutex> lock(mutex_);
    ORDERED_INVARIANT(stopped_ || held_bytes_.now() == 0);
  }

 private:
  friend class ItemWriter;
  friend class DirectOutput;

  // The items that may be under way at once: slots for all of them, up to
  // kSlotsPerJob a thread.
  static std::size_t WindowOf(const OrderedWork& work) {
    std::size_t most = kSlotsPerJob * std::max(work.jobs, 1u);
    return work.find ? most : std::clamp<std::size_t>(work.count, 1, most);
  }
  Slot& SlotOf(std::size_t i) { return slots_[i % window_]; }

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

  // The producer's side of the slots (ItemWriter).
  // Waits until item i has the turn; false when the run stopped first.
  bool WaitForTurn(std::size_t i);
  // Item i, at the turn, hands over what it held before it, then each
  // write as it comes; it waits while what it handed over and the calling
  // thread has not yet delivered is a piece.
  void HandOverHeld(std::size_t i, HeldOutput&& held);
  void HandOver(std::size_t i, OutputStream stream, std::string_view bytes);
  // Item i is done: `rest` is what it still held (nothing, once handed over).
  void Finished(std::size_t i, HeldOutput&& rest, bool ok);

  // The calling thread's side. Delivers what the item at the turn handed
  // over, with the lock held and given up while it writes; true once that
  // item is done and all of it is out, with its result in *ok.
  bool DeliverHandedOver(std::unique_lock<std::mutex>& lock, std::size_t turn, bool* ok);
  // Does the item at the turn on this thread, its bytes straight out.
  bool ProduceDirectly(std::size_t turn);
  // Whether the turn can move only by the calling thread doing its item:
  // no worker is there (none was started, or all have ended), or every one
  // waits for the turn of an item it holds.
  bool NoWorkerCanTakeIt() const { return workers_ == waiting_for_turn_; }
  // Tells `finish` of the item at the turn and moves the turn on.
  void EndTurn(std::unique_lock<std::mutex>& lock, std::size_t turn, bool ok);

  // The held store, made at the first call; null when there is none or it
  // failed once.
  HeldStore* Store();
  void StoreFailed() { store_failed_ = true; }

  const OrderedWork& work_;
  const std::thread::id caller_ = std::this_thread::get_id();  // delivers and finishes alone
  const std::size_t window_;
  const std::size_t store_from_;       // held bytes past which output is stored
  const std::size_t hand_over_piece_;  // see kHandOverPiece
  std::vector<Slot> slots_;
  std::mutex mutex_;
  std::condition_variable changed_;      // for workers: the turn moved, items came, the run stopped
  std::condition_variable deliverable_;  // for the caller: the turn item handed over or finished
  std::condition_variable drained_;      // for the turn's producer: what it handed over went out
  std::size_t count_;                    // the items found so far
  unsigned workers_ = 0;                 // worker threads taking items
  unsigned waiting_for_turn_ = 0;        // of them, those that wait for their item's turn
  bool found_all_;
  StartOrder start_order_;
  const bool weighs_;
  std::atomic<std::size_t> next_weighed_{0};
  std::size_t weighed_count_ = 0;
  std::atomic<std::size_t> turn_{0};
  HeldBytes held_bytes_;  // see kHeldBytesLimit
  std::atomic<bool> stopped_{false};
  std::exception_ptr failure_;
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

// The output of an item a worker does. Before the item's turn its bytes are
// held: past the store's share of the run's limit in the store, past the
// whole limit (or with no store) the item waits for its turn. From its turn
// on they are handed over to the calling thread as they come.
class ItemWriter final : public ItemOutput {
 public:
  ItemWriter(OrderedRun* run, std::size_t index) : run_(run), index_(index) {}

  void Write(OutputStream stream, std::string_view bytes) override {
    if (dropped_) return;
    if (!handed_over_ && run_->turn_.load() == index_) HandOverHeld();
    if (handed_over_) return run_->HandOver(index_, stream, bytes);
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
    run_->held_bytes_.Released(bytes);
  }

  HeldStore* Store() override { return run_->Store(); }

  // The item is done: what it still holds goes to its slot, still counted.
  void Complete(bool ok) {
    Release(reserved_);
    // Waiting for its turn, it keeps nothing in memory that can be stored.
    if (storing_ && !handed_over_ && !dropped_) PutHeld(1);
    run_->Finished(index_, std::move(held_), ok);
  }

 private:
  // The turn has come: what the item held goes to the calling thread.
  void HandOverHeld() {
    handed_over_ = true;
    // Still counted, now as the slot's.
    run_->HandOverHeld(index_, std::move(held_));
    held_ = HeldOutput();
  }

  // Counts bytes the item holds before its turn (see the class comment).
  void Count(std::size_t bytes) {
    std::size_t held = run_->held_bytes_.Hold(bytes);
    if (handed_over_ || dropped_) return;
    if (!storing_ && held > run_->store_from_ && run_->Store() != nullptr) {
      storing_ = true;
      PutHeld(1);
    } else if (storing_) {
      PutHeld(kStorePiece);
    }
    if (run_->held_bytes_.now() <= run_->work_.held_limit) return;
    if (!run_->WaitForTurn(index_)) return Drop();
    HandOverHeld();
  }

  // Moves the bytes of each stream that holds at least `least` of them to
  // the store. When the store fails, they stay, and nothing more goes there.
  void PutHeld(std::size_t least) {
    std::size_t moved = 0;
    bool put = held_.PutInto(run_->Store(), least, &moved);
    run_->held_bytes_.Stored(moved);
    if (!put) {
      run_->StoreFailed();
      storing_ = false;
    }
  }

  // The run stopped: nothing of the item goes out.
  void Drop() {
    dropped_ = true;
    run_->held_bytes_.Dropped(held_.MemorySize());
    held_.Clear();
  }

  OrderedRun* run_;
  std::size_t index_;
  HeldOutput held_;
  std::size_t reserved_ = 0;
  bool handed_over_ = false;  // at the turn: bytes go to the calling thread
  bool dropped_ = false;
  bool storing_ = false;  // its output goes to the store
};

// The output of the item at the turn that the calling thread does itself:
// its bytes go straight out. What it reserves counts against the limit of
// the items ahead of it.
class DirectOutput final : public ItemOutput {
 public:
  explicit DirectOutput(OrderedRun* run) : run_(run) {}
  ~DirectOutput() { run_->held_bytes_.Released(reserved_); }

  void Write(OutputStream stream, std::string_view bytes) override {
    if (!run_->stopped_.load()) run_->work_.deliver(stream, bytes);
  }
  void Reserve(std::size_t bytes) override {
    reserved_ += bytes;
    run_->held_bytes_.Hold(bytes);
  }
  void Release(std::size_t bytes) override {
    reserved_ -= bytes;
    run_->held_bytes_.Released(bytes);
  }
  HeldStore* Store() override { return run_->Store(); }

 private:
  OrderedRun* run_;
  std::size_t reserved_ = 0;
};

bool OrderedRun::WaitForTurn(std::size_t i) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Counted, so that the calling thread knows when no worker is left to
  // take the item at the turn.
  ++waiting_for_turn_;
  deliverable_.notify_one();
  changed_.wait(lock, [&] { return stopped_ || turn_ == i; });
  --waiting_for_turn_;
  return !stopped_;
}

void OrderedRun::HandOverHeld(std::size_t i, HeldOutput&& held) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Nothing was handed over before: the slot is empty. The bytes were
  // counted as the item's and stay so.
  ORDERED_INVARIANT(SlotOf(i).output == nullptr);
  SlotOf(i).output = std::make_unique<HeldOutput>(std::move(held));
  deliverable_.notify_one();  // it has the turn
}

void OrderedRun::HandOver(std::size_t i, OutputStream stream, std::string_view bytes) {
  std::unique_lock<std::mutex> lock(mutex_);
  Slot& slot = SlotOf(i);
  if (stopped_ || slot.lost) return;  // nothing more of it goes out
  if (slot.output == nullptr) slot.output = std::make_unique<HeldOutput>();
  slot.output->Append(stream, bytes);
  held_bytes_.Hold(bytes.size());
  deliverable_.notify_one();  // it has the turn
  drained_.wait(lock, [&] {
    return stopped_ || slot.lost || slot.output == nullptr ||
           slot.output->MemorySize() < hand_over_piece_;
  });
}

void OrderedRun::Finished(std::size_t i, HeldOutput&& rest, bool ok) {
  std::lock_guard<std::mutex> lock(mutex_);
  Slot& slot = SlotOf(i);
  // Once handed over the item holds nothing itself; before, the slot is
  // empty. What it holds stays counted.
  if (!rest.empty()) {
    ORDERED_INVARIANT(slot.output == nullptr);
    slot.output = std::make_unique<HeldOutput>(std::move(rest));
  }
  slot.done = true;
  slot.ok = ok;
  // The calling thread waits for the item at the turn only.
  if (i == turn_) deliverable_.notify_one();
}

bool OrderedRun::DeliverHandedOver(std::unique_lock<std::mutex>& lock, std::size_t turn,
                                   bool* ok) {
  ORDERED_INVARIANT(std::this_thread::get_id() == caller_ && turn == turn_);
  Slot& slot = SlotOf(turn);
  bool done = slot.done;
  std::unique_ptr<HeldOutput> taken = std::move(slot.output);
  if (taken != nullptr) {
    // The producer adds to a new one meanwhile.
    lock.unlock();
    bool whole = slot.lost || taken->DeliverTo(taken->stored() ? Store() : nullptr, work_.deliver);
    held_bytes_.Delivered(taken->MemorySize());
    taken.reset();
    lock.lock();
    if (!whole) slot.lost = true;
    drained_.notify_all();
  }
  // Done when it was taken: nothing came after.
  if (!done) return false;
  *ok = slot.ok && !slot.lost;
  slot = Slot();
  return true;
}

bool OrderedRun::ProduceDirectly(std::size_t turn) {
  DirectOutput out(this);
  return work_.produce(turn, out);
}

void OrderedRun::EndTurn(std::unique_lock<std::mutex>& lock, std::size_t turn, bool ok) {
  ORDERED_INVARIANT(std::this_thread::get_id() == caller_ && turn == turn_);
  lock.unlock();
  bool go_on = work_.finish(turn, ok);
  lock.lock();
  if (go_on) {
    turn_ = turn + 1;
  } else {
    stopped_ = true;
  }
  changed_.notify_all();
  drained_.notify_all();
}

void OrderedRun::Deliver() {
  WeighAll();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    std::size_t turn = turn_;
    deliverable_.wait(lock, [&] {
      if (stopped_ || (found_all_ && turn >= count_)) return true;
      if (turn >= count_) return false;
      const Slot& slot = SlotOf(turn);
      return (!start_order_.IsStarted(turn) && NoWorkerCanTakeIt()) || slot.output != nullptr ||
             slot.done;
    });
    if (stopped_ || turn >= count_) return;
    bool ok = true;
    if (!start_order_.IsStarted(turn)) {
      // No worker can take it: it is done here, straight out.
      start_order_.Take(turn);
      lock.unlock();
      ok = ProduceDirectly(turn);
      lock.lock();
    } else if (!DeliverHandedOver(lock, turn, &ok)) {
      continue;
    }
    EndTurn(lock, turn, ok);
  }
}

void OrderedRun::Find() {
  try {
    work_.find(*this);
  } catch (...) {
    Abort(std::current_exception());
  }
  std::lock_guard<std::mutex> lock(mutex_);
  found_all_ = true;
  changed_.notify_all();
  deliverable_.notify_one();
}

void OrderedRun::Abort(std::exception_ptr failure) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!failure_) failure_ = failure;
  stopped_ = true;
  changed_.notify_all();
  deliverable_.notify_all();
  drained_.notify_all();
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
  deliverable_.notify_one();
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
  WorkerEnded();
}

void OrderedRun::WorkerStarting() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++workers_;
}

void OrderedRun::WorkerEnded() {
  std::lock_guard<std::mutex> lock(mutex_);
  --workers_;
  deliverable_.notify_one();
}

void OrderedRun::TakeItems() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    std::size_t i = StartOrder::kNone;
    changed_.wait(lock, [&] {
      if (stopped_ || (found_all_ && start_order_.AllStarted())) return true;
      // The item at the turn first: the calling thread waits for it.
      std::size_t turn = turn_;
      if (turn < count_ && !start_order_.IsStarted(turn)) {
        start_order_.Take(turn);
        i = turn;
      } else {
        i = start_order_.Next(turn_ + window_);
      }
      return i != StartOrder::kNone;
    });
    if (i == StartOrder::kNone) return;
    lock.unlock();
    ItemWriter writer(this, i);
    bool ok = work_.produce(i, writer);
    writer.Complete(ok);
    lock.lock();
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
  // With more than one job the calling thread only delivers, and `jobs`
  // workers do the items.
  std::vector<std::thread> workers;
  try {
    for (unsigned j = 0; work.jobs > 1 && j < work.jobs && (work.find || j < work.count); ++j) {
      run.WorkerStarting();
      try {
        workers.emplace_back([&run] { run.Work(); });
      } catch (...) {
        run.WorkerEnded();
        throw;
      }
    }
  } catch (...) {
    // As many as the system gives; the calling thread does what none can.
  }
  try {
    run.Deliver();
  } catch (...) {
    run.Abort(std::current_exception());
  }
  for (std::thread& worker : workers) worker.join();
  if (finder.joinable()) finder.join();
  run.CheckAllDelivered();
  if (std::exception_ptr failure = run.failure()) std::rethrow_exception(failure);
}
