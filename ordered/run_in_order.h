// Work on several threads, output in order: the headers of a run are read
// and scanned side by side, and their keywords and messages still come out
// in the order of the source list, byte for byte as from one thread.
//
// The design. Workers take items (the one at the turn first, then heavy
// ones, within a window of items past the turn) and do them, each writing
// into a slot of its own. The calling thread only delivers: it waits for
// the item at the turn, delivers what that item has handed over, and once
// the item is done and all of it is out tells `finish` and moves the turn
// on. Only when no worker can take the item at the turn (there is none, or
// each waits for the turn of an item it holds) does the calling thread do
// it itself, its bytes straight out.
//
// What holds at every moment:
// 1. `deliver` and `finish` run on the calling thread only, item after item
//    in list order; the bytes of one item, stream by stream, in the order
//    they were written.
// 2. An item before its turn holds what it writes: in memory up to an
//    eighth of the limit (all items together, one account: held_bytes.h),
//    then in the held store; with no store, past the whole limit it waits
//    for its turn. At its turn it hands its bytes over as they come and
//    waits while a piece of them is not yet delivered.
// 3. A worker waits only for an item to take, for its item's turn, or for
//    the calling thread to deliver; the calling thread only for the item at
//    the turn, which a worker is doing or will take next, or which it does
//    itself when every worker waits for a turn. So the turn always moves,
//    and the run ends.
// The sanitizer builds check these where they are relied on (invariant.h).
#ifndef RUKC_ORDERED_RUN_IN_ORDER_H_
#define RUKC_ORDERED_RUN_IN_ORDER_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "ordered/held_store.h"

// The number of threads a run reads its headers on: the machine's hardware
// threads, at least 1 and at most kMaxScanJobs, which keeps the memory of a
// run small. With 1 the calling thread does everything; with more, as many
// workers read and the calling thread delivers. A build may lower
// that upper bound (the benchmark's one-thread build sets it to 1).
#ifndef RUKC_MAX_SCAN_JOBS
#define RUKC_MAX_SCAN_JOBS 12
#endif
inline constexpr unsigned kMaxScanJobs = RUKC_MAX_SCAN_JOBS;
unsigned DefaultScanJobs();

// Items that may wait for their turn, for each thread.
inline constexpr std::size_t kSlotsPerJob = 1024;
// The bytes that items not at their turn may hold in memory, all together:
// what they wrote and what they reserved. Past an eighth of it their
// output goes to the held store, when there is one. Room for a dozen
// threads' whole-read files (a quarter of a megabyte each) and what waits.
inline constexpr std::size_t kHeldBytesLimit = 4 << 20;

// Where the work on one item writes (see point 2 above).
class ItemOutput {
 public:
  virtual void Write(OutputStream stream, std::string_view bytes) = 0;
  // Memory the item holds besides what it wrote (a source file's bytes):
  // counted with its output until released, and past the limit the item
  // waits for its turn before it takes it.
  virtual void Reserve(std::size_t bytes) = 0;
  virtual void Release(std::size_t bytes) = 0;
  // The run's held store, for bytes the item keeps back itself (messages
  // that wait for a verdict); null when there is none.
  virtual HeldStore* Store() = 0;

 protected:
  ~ItemOutput() = default;
};

// What a finder of items tells the run (see OrderedWork::find).
class ItemSink {
 public:
  // The items below `count` are there to be done; counts only grow.
  virtual void FoundUpTo(std::size_t count) = 0;

 protected:
  ~ItemSink() = default;
};

struct OrderedWork {
  std::size_t count = 0;
  unsigned jobs = 1;
  // Does item i, writing to the output; true when it went well. Runs on any
  // of the threads and must not throw.
  std::function<bool(std::size_t i, ItemOutput& out)> produce;
  // Called at item i's turn, after all it wrote went out, with what produce
  // returned; it may deliver more. False stops the run: nothing of a later
  // item goes out, and no later item starts.
  std::function<bool(std::size_t i, bool ok)> finish;
  // Takes the output, on the calling thread: one item at a time, in order.
  std::function<void(OutputStream stream, std::string_view bytes)> deliver;
  std::size_t held_limit = kHeldBytesLimit;
  // How much work item i is (a file's size), asked once of each item on a
  // run of more than one thread: as it is found, or before the work
  // begins. Items of `heavy_from` or more start before the others, the
  // heaviest first, as soon as they are within the window: a long one met
  // late would hold up the end of the run. Their output waits its turn.
  // Unset, or `heavy_from` 0, items start in order.
  std::function<std::uint64_t(std::size_t i)> weigh;
  std::uint64_t heavy_from = 0;
  // Finds the items while the run works on those found so far (a
  // directory walk): on a thread of its own when the run has more than
  // one, else before the work. Set, `count` is not used; the items are
  // those the sink was told of when it returns.
  std::function<void(ItemSink& sink)> find;
  // Makes the held store at its first need; unset, or giving null, there is
  // none. Held bytes that cannot be got back fail their item (finish is
  // told false), and nothing more of that item is delivered.
  std::function<std::unique_ptr<HeldStore>()> make_store;
};

// Runs every item of `work` on up to `jobs` worker threads while the
// calling thread delivers, and returns when all are done and delivered (or
// the run was stopped). With `jobs` 1, or when no thread can be started,
// everything runs on the calling thread. An exception on any thread (memory that ran
// out in the finder or the run's own work) stops the run and is thrown
// again here once every thread has ended.
void RunInOrder(const OrderedWork& work);

#endif  // RUKC_ORDERED_RUN_IN_ORDER_H_
