// Work on several threads, results taken in order: the headers of a run are
// read and scanned side by side, and their keywords and messages still come
// out in the order of the source list, as from one thread.
#ifndef RUKC_APP_RUN_IN_ORDER_H_
#define RUKC_APP_RUN_IN_ORDER_H_

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// The number of threads a run reads its headers on, the calling thread
// included: the machine's hardware threads, at least 1 and at most
// kMaxScanJobs, which keeps the memory of a run small.
inline constexpr unsigned kMaxScanJobs = 6;
unsigned DefaultScanJobs();

// Calls produce(i) for each i in [0, count) on up to `jobs` threads, the
// calling thread among them, and consume(i, result) on the calling thread in
// the order of i. Results wait for their turn in kSlotsPerJob * jobs slots,
// so that one slow item holds up no thread, and no more are held at once.
// When consume returns false no further produce starts and consume is not
// called again. `produce` must not throw. With `jobs` 1, or when no thread
// can be started, everything runs on the calling thread.
inline constexpr std::size_t kSlotsPerJob = 32;

template <typename Result, typename Produce, typename Consume>
void RunInOrder(std::size_t count, unsigned jobs, Produce produce, Consume consume) {
  auto on_this_thread = [&] {
    for (std::size_t i = 0; i < count; ++i) {
      Result result = produce(i);
      if (!consume(i, result)) return;
    }
  };
  if (jobs <= 1 || count <= 1) return on_this_thread();

  const std::size_t window = kSlotsPerJob * jobs;
  std::mutex mutex;
  std::condition_variable has_room;    // a worker may take the next index
  std::condition_variable turn_ready;  // the result the caller waits for is in
  std::vector<Result> slots(window);
  std::vector<char> ready(window, 0);
  std::size_t next = 0;      // the next index to take
  std::size_t consumed = 0;  // indexes below this are consumed
  bool stop = false;

  auto room = [&] { return next < count && next < consumed + window; };
  // Takes the next index and produces it; called and returns with the lock held.
  auto produce_next = [&](std::unique_lock<std::mutex>& lock) {
    std::size_t i = next++;
    lock.unlock();
    Result result = produce(i);
    lock.lock();
    slots[i % window] = std::move(result);
    ready[i % window] = 1;
    if (i == consumed) turn_ready.notify_one();
  };

  std::vector<std::thread> workers;
  for (unsigned j = 1; j < jobs; ++j) {
    try {
      workers.emplace_back([&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
          has_room.wait(lock, [&] { return stop || next >= count || room(); });
          if (stop || next >= count) return;
          produce_next(lock);
        }
      });
    } catch (const std::system_error&) {
      break;  // as many as the system gives
    }
  }
  if (workers.empty()) return on_this_thread();

  for (std::size_t i = 0; i < count; ++i) {
    Result result;
    {
      std::unique_lock<std::mutex> lock(mutex);
      // Rather than wait for its turn, the calling thread works too.
      while (ready[i % window] == 0 && room()) produce_next(lock);
      turn_ready.wait(lock, [&] { return ready[i % window] != 0; });
      result = std::move(slots[i % window]);
      slots[i % window] = Result();
      ready[i % window] = 0;
      consumed = i + 1;
      has_room.notify_one();  // one slot is free
    }
    if (!consume(i, result)) break;
  }
  {
    // Whether the list ended or consume stopped it: no worker waits on.
    std::lock_guard<std::mutex> lock(mutex);
    stop = true;
    has_room.notify_all();
  }
  for (std::thread& worker : workers) worker.join();
}

#endif  // RUKC_APP_RUN_IN_ORDER_H_
