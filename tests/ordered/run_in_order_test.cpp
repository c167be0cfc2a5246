// ordered/run_in_order.h: work on several threads, output in order, and a
// bound on what waits for its turn.
#include "ordered/run_in_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "memory_store.h"
#include "ordered/scratch_store.h"
#include "test_support.h"

using testing_support::EntryNames;
using testing_support::TempDir;

namespace {

// Item i takes a little time that varies with i, so that later items often
// finish before earlier ones.
void Pause(std::size_t i) {
  std::this_thread::sleep_for(std::chrono::microseconds((i * 7919) % 500));
}

// What a run delivered, checked against the one-thread order.
struct Delivered {
  std::mutex mutex;
  std::string messages;
  std::string keywords;
  std::vector<std::size_t> finished;
  int delivering = 0;  // at most one thread at a time
  bool overlapped = false;
  // Every delivery and every finish on the thread that runs RunInOrder,
  // in every test.
  std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> elsewhere{false};
  ~Delivered() { EXPECT_FALSE(elsewhere) << "delivered or finished on a worker"; }
};

OrderedWork Collect(Delivered* delivered, std::size_t count, unsigned jobs) {
  OrderedWork work;
  work.count = count;
  work.jobs = jobs;
  work.deliver = [delivered](OutputStream stream, std::string_view bytes) {
    if (std::this_thread::get_id() != delivered->caller) delivered->elsewhere = true;
    {
      std::lock_guard<std::mutex> lock(delivered->mutex);
      delivered->overlapped = delivered->overlapped || delivered->delivering != 0;
      ++delivered->delivering;
    }
    (stream == OutputStream::kMessages ? delivered->messages : delivered->keywords).append(bytes);
    std::lock_guard<std::mutex> lock(delivered->mutex);
    --delivered->delivering;
  };
  work.finish = [delivered](std::size_t i, bool) {
    if (std::this_thread::get_id() != delivered->caller) delivered->elsewhere = true;
    delivered->finished.push_back(i);
    return true;
  };
  return work;
}

}  // namespace

TEST(RunInOrder, DeliversEveryItemOnceInOrder) {
  for (unsigned jobs : {1u, 2u, 4u, 8u}) {
    for (std::size_t count : {0u, 1u, 2u, 700u}) {
      Delivered delivered;
      std::vector<std::atomic<int>> produced(count);
      std::string messages, keywords;
      for (std::size_t i = 0; i < count; ++i) {
        messages += "m" + std::to_string(i) + "a m" + std::to_string(i) + "b ";
        keywords += "k" + std::to_string(i) + " ";
      }
      OrderedWork work = Collect(&delivered, count, jobs);
      work.produce = [&](std::size_t i, ItemOutput& out) {
        ++produced[i];
        std::string n = std::to_string(i);
        out.Write(OutputStream::kMessages, "m" + n + "a ");
        Pause(i);
        out.Write(OutputStream::kKeywords, "k" + n + " ");
        out.Write(OutputStream::kMessages, "m" + n + "b ");
        return true;
      };
      RunInOrder(work);
      EXPECT_EQ(delivered.messages, messages) << jobs << " jobs";
      EXPECT_EQ(delivered.keywords, keywords) << jobs << " jobs";
      ASSERT_EQ(delivered.finished.size(), count);
      for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(delivered.finished[i], i);
        EXPECT_EQ(produced[i], 1) << i;
      }
      EXPECT_FALSE(delivered.overlapped);
    }
  }
}

// Items that write far more than the limit, with no store to put it in
// (none, none to be made, one that refuses): what waits for its turn stays
// near the limit, and the output is still whole and in order.
TEST(RunInOrder, HoldsNoMoreBytesThanItsLimit) {
  for (int store : {0, 1, 2}) {
    SCOPED_TRACE(store);
    const unsigned jobs = 4;
    const std::size_t chunk = 10 * 1024, chunks = 100, limit = 200 * 1024;
    Delivered delivered;
    std::atomic<std::size_t> written{0}, delivered_bytes{0}, most_waiting{0};
    OrderedWork work = Collect(&delivered, 12, jobs);
    work.held_limit = limit;
    StoreState refusing;
    refusing.fail_put = true;
    if (store == 1) work.make_store = [] { return std::unique_ptr<HeldStore>(); };
    if (store == 2) work.make_store = [&] { return std::make_unique<MemoryStore>(&refusing); };
    auto deliver = work.deliver;
    work.deliver = [&, deliver](OutputStream stream, std::string_view bytes) {
      delivered_bytes += bytes.size();
      deliver(stream, bytes);
    };
    work.produce = [&](std::size_t i, ItemOutput& out) {
      // The first item is slow: the others pile up behind it.
      if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      for (std::size_t c = 0; c < chunks; ++c) {
        // Delivered is read after written: other threads' bytes may have
        // been written and delivered in between, so it can be the larger.
        std::size_t now_written = written += chunk, now_delivered = delivered_bytes;
        std::size_t waiting = now_written > now_delivered ? now_written - now_delivered : 0;
        std::size_t seen = most_waiting;
        while (waiting > seen && !most_waiting.compare_exchange_weak(seen, waiting)) {
        }
        out.Write(OutputStream::kKeywords, std::string(chunk, static_cast<char>('a' + i)));
      }
      return true;
    };
    RunInOrder(work);
    std::string expected;
    for (std::size_t i = 0; i < 12; ++i) {
      expected += std::string(chunk * chunks, static_cast<char>('a' + i));
    }
    EXPECT_EQ(delivered.keywords, expected);
    // The limit, and one write of each thread past it.
    EXPECT_LE(most_waiting.load(), limit + (jobs + 1) * chunk);
  }
}

// Items behind a slow one write far more than the limit: with a store,
// none of them waits for its turn (the slow item waits for them all to
// finish), memory stays near the limit, and the output is whole and in
// order. Over a store in memory and over a scratch file.
TEST(RunInOrder, PutsWhatPassesTheLimitInTheStoreInsteadOfWaiting) {
  for (bool scratch : {false, true}) {
    SCOPED_TRACE(scratch ? "scratch file" : "memory");
    const unsigned jobs = 4;
    const std::size_t count = 24, chunk = 10 * 1024, chunks = 50, limit = 1 << 20;
    TempDir folder;
    StoreState state;
    Delivered delivered;
    std::mutex mutex;
    std::condition_variable all_done;
    std::size_t others_done = 0;
    bool waited_for_all = false;
    std::atomic<std::size_t> written{0}, delivered_bytes{0}, most_in_memory{0};
    OrderedWork work = Collect(&delivered, count, jobs);
    work.held_limit = limit;
    if (scratch) {
      work.make_store = [&] {
        return MakeScratchStore(platform::HostFileSystem(), folder.path(),
                                [](const std::string& reason) { return "lost: " + reason + "\n"; });
      };
    } else {
      work.make_store = [&] { return std::make_unique<MemoryStore>(&state); };
    }
    auto deliver = work.deliver;
    work.deliver = [&, deliver](OutputStream stream, std::string_view bytes) {
      delivered_bytes += bytes.size();
      deliver(stream, bytes);
    };
    work.produce = [&](std::size_t i, ItemOutput& out) {
      std::string n = std::to_string(i);
      if (i == 0) {
        std::unique_lock<std::mutex> lock(mutex);
        waited_for_all = all_done.wait_for(lock, std::chrono::seconds(20),
                                           [&] { return others_done == count - 1; });
      }
      for (std::size_t c = 0; c < chunks; ++c) {
        out.Write(OutputStream::kMessages, "m" + n + " ");
        out.Write(OutputStream::kKeywords, std::string(chunk, static_cast<char>('A' + i)));
        written += chunk + n.size() + 2;
        if (!scratch) {
          // Written, less what went out and what is in the store (counted
          // without a common lock: roughly).
          std::lock_guard<std::mutex> lock(state.mutex);
          long long in_memory = static_cast<long long>(written + state.got) -
                                static_cast<long long>(delivered_bytes + state.bytes.size());
          if (in_memory > static_cast<long long>(most_in_memory)) most_in_memory = in_memory;
        }
      }
      if (i != 0) {
        std::lock_guard<std::mutex> lock(mutex);
        ++others_done;
        all_done.notify_all();
      }
      return true;
    };
    RunInOrder(work);
    EXPECT_TRUE(waited_for_all);
    std::string messages, keywords;
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t c = 0; c < chunks; ++c) messages += "m" + std::to_string(i) + " ";
      keywords += std::string(chunk * chunks, static_cast<char>('A' + i));
    }
    EXPECT_EQ(delivered.messages, messages);
    EXPECT_TRUE(delivered.keywords == keywords);
    ASSERT_EQ(delivered.finished.size(), count);
    if (!scratch) {
      EXPECT_GT(state.bytes.size(), (count - 10) * chunk * chunks);
      // An eighth of the limit, and in each thread the pieces that gather
      // for the store; far from the 12 MB written.
      EXPECT_LE(most_in_memory.load(), limit);
    }
    // The scratch file leaves nothing.
    EXPECT_EQ(EntryNames(folder.path()), std::set<std::string>{});
  }
}

// Bytes the store loses fail their item, which then delivers nothing; the
// items before and after it are whole.
TEST(RunInOrder, StoredBytesThatCannotComeBackFailTheirItem) {
  const std::size_t count = 12, chunk = 10 * 1024, chunks = 30;
  StoreState state;
  Delivered delivered;
  OrderedWork work = Collect(&delivered, count, 4);
  work.held_limit = 200 * 1024;
  work.make_store = [&] { return std::make_unique<MemoryStore>(&state); };
  std::vector<bool> ok(count, true);
  work.finish = [&](std::size_t i, bool item_ok) {
    delivered.finished.push_back(i);
    ok[i] = item_ok;
    // From now on nothing comes back from the store.
    std::lock_guard<std::mutex> lock(state.mutex);
    state.fail_get = true;
    return true;
  };
  work.produce = [&](std::size_t i, ItemOutput& out) {
    if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (std::size_t c = 0; c < chunks; ++c) {
      out.Write(OutputStream::kKeywords, std::string(chunk, static_cast<char>('A' + i)));
    }
    return true;
  };
  RunInOrder(work);
  ASSERT_EQ(delivered.finished.size(), count);
  EXPECT_TRUE(ok[0]);
  std::size_t failed = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t letters = std::count(delivered.keywords.begin(), delivered.keywords.end(),
                                     static_cast<char>('A' + i));
    // Whole or nothing.
    EXPECT_EQ(letters, ok[i] ? chunk * chunks : 0u) << i;
    if (!ok[i]) ++failed;
  }
  EXPECT_GT(failed, 0u);
}

TEST(RunInOrder, StopsWhenFinishSaysSo) {
  for (unsigned jobs : {1u, 3u}) {
    Delivered delivered;
    std::atomic<std::size_t> produced{0};
    OrderedWork work = Collect(&delivered, 5000, jobs);
    work.produce = [&](std::size_t i, ItemOutput& out) {
      ++produced;
      Pause(i);
      out.Write(OutputStream::kMessages, std::to_string(i) + " ");
      return i != 10;
    };
    work.finish = [&](std::size_t i, bool ok) {
      delivered.finished.push_back(i);
      EXPECT_EQ(ok, i != 10);
      return ok;
    };
    RunInOrder(work);
    EXPECT_EQ(delivered.finished.size(), 11u) << jobs << " jobs";
    EXPECT_EQ(delivered.messages, "0 1 2 3 4 5 6 7 8 9 10 ");
    // Work already taken is finished; nothing beyond the slots is started.
    EXPECT_LE(produced.load(), 11 + kSlotsPerJob * jobs);
  }
}

// Heavy items start first, the heaviest first, once within the window, in
// a run that knows its items and in one that finds them as it goes (which
// starts on the first found before the finder is done); the output is in
// order all the same. Only the item at the turn comes before them, on the
// last thread free. One thread weighs nothing and keeps the list's order,
// and finds every item before it starts one.
TEST(RunInOrder, HeavyItemsStartFirst) {
  for (bool finding : {false, true}) {
    for (unsigned jobs : {1u, 2u, 4u}) {
      SCOPED_TRACE(std::string(finding ? "finding, " : "") + std::to_string(jobs) + " jobs");
      const std::size_t window = kSlotsPerJob * jobs;
      const std::size_t count = window + 1000, late = window + 500, batch = 97;
      Delivered delivered;
      std::mutex mutex;
      std::condition_variable started;
      std::vector<std::size_t> starts;
      std::map<std::thread::id, std::vector<std::size_t>> starts_by_thread;
      std::size_t delivered_at_late = 0, found = 0, found_at_first_start = 0;
      bool overlapped = false;
      std::atomic<std::size_t> weighed{0}, finished{0};
      OrderedWork work = Collect(&delivered, count, jobs);
      work.finish = [&](std::size_t, bool) {
        ++finished;
        return true;
      };
      work.heavy_from = 500000;
      work.weigh = [&](std::size_t i) -> std::uint64_t {
        ++weighed;
        if (i == 70) return 2000000;
        if (i == 30 || i == late) return 1000000;
        return i == 40 ? 0 : 100;
      };
      if (finding) {
        work.count = 0;
        work.find = [&](ItemSink& sink) {
          while (found < count) {
            std::size_t now = std::min(count, found + batch);
            {
              std::lock_guard<std::mutex> lock(mutex);
              found = now;
            }
            sink.FoundUpTo(now);
            if (jobs > 1 && now == batch) {
              std::unique_lock<std::mutex> lock(mutex);
              overlapped = started.wait_for(lock, std::chrono::seconds(20),
                                            [&] { return !starts.empty(); });
            }
          }
        };
      }
      auto has_started = [&](std::size_t item) {
        return std::find(starts.begin(), starts.end(), item) != starts.end();
      };
      work.produce = [&](std::size_t i, ItemOutput& out) {
        {
          std::unique_lock<std::mutex> lock(mutex);
          if (starts.empty()) found_at_first_start = found;
          starts.push_back(i);
          starts_by_thread[std::this_thread::get_id()].push_back(i);
          if (i == late) delivered_at_late = finished;
          started.notify_all();
          // The first item holds its thread until the heavy ones are under
          // way on the others.
          if (i == 0 && jobs > 1) {
            started.wait_for(lock, std::chrono::seconds(20),
                             [&] { return has_started(70) && has_started(30); });
          }
        }
        out.Write(OutputStream::kMessages, std::to_string(i) + " ");
        return true;
      };
      RunInOrder(work);
      std::string messages;
      for (std::size_t i = 0; i < count; ++i) messages += std::to_string(i) + " ";
      EXPECT_EQ(delivered.messages, messages);
      ASSERT_EQ(starts.size(), count);
      if (jobs == 1) {
        EXPECT_EQ(weighed.load(), 0u);
        if (finding) {
          EXPECT_EQ(found_at_first_start, count);
        }
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(starts[i], i);
        continue;
      }
      EXPECT_EQ(weighed.load(), count);
      if (finding) {
        EXPECT_TRUE(overlapped);
      }
      // 70 and 30 start before all others but the item at the turn, 70
      // first: a thread that took one of them took nothing else before it.
      for (const auto& [thread, items] : starts_by_thread) {
        std::set<std::size_t> before;
        for (std::size_t item : items) {
          if (item == 70) {
            EXPECT_TRUE(before.empty() || before == std::set<std::size_t>{0});
          }
          if (item == 30) {
            for (std::size_t earlier : before) EXPECT_TRUE(earlier == 0 || earlier == 70);
          }
          before.insert(item);
        }
      }
      // The one beyond the window waits for the window to reach it.
      EXPECT_GT(delivered_at_late, late - window);
      std::vector<std::size_t> sorted = starts;
      std::sort(sorted.begin(), sorted.end());
      for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(sorted[i], i);
    }
  }
}

// Heavy items that hold more than the limit while the item at the turn is
// light: their threads wait for their turns, and the last thread free
// takes the light one, so the run ends (it used to stand for good with
// every thread waiting). No store, so nothing goes out of memory.
TEST(RunInOrder, HeavyItemsThatWaitLeaveAThreadForTheTurn) {
  for (unsigned jobs : {2u, 4u, 12u}) {
    SCOPED_TRACE(std::to_string(jobs) + " jobs");
    const std::size_t count = 2 * jobs + 1;
    Delivered delivered;
    OrderedWork work = Collect(&delivered, count, jobs);
    work.held_limit = 1000;
    work.heavy_from = 10;
    work.weigh = [](std::size_t i) -> std::uint64_t { return i == 0 ? 1 : 100 + i; };
    work.produce = [](std::size_t i, ItemOutput& out) {
      out.Write(OutputStream::kMessages, i == 0 ? std::string("0 ") : std::string(2000, 'h'));
      return true;
    };
    auto run = std::async(std::launch::async, [&work, &delivered] {
      delivered.caller = std::this_thread::get_id();
      RunInOrder(work);
    });
    if (run.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << "the run stands still";
      std::fflush(stdout);
      std::_Exit(1);  // its threads wait for good
    }
    std::string messages = "0 ";
    for (std::size_t i = 1; i < count; ++i) messages += std::string(2000, 'h');
    EXPECT_TRUE(delivered.messages == messages);
  }
}

TEST(DefaultScanJobs, StaysWithinItsBounds) {
  unsigned jobs = DefaultScanJobs();
  EXPECT_GE(jobs, 1u);
  EXPECT_LE(jobs, kMaxScanJobs);
}

// With workers, the calling thread does no item while one of them can take
// it; alone, it does them all. (When every worker waits for a turn, the
// calling thread does the item at the turn: HeavyItemsThatWaitLeaveAThread-
// ForTheTurn.)
TEST(RunInOrder, TheCallingThreadOnlyDelivers) {
  for (unsigned jobs : {1u, 2u, 6u}) {
    SCOPED_TRACE(std::to_string(jobs) + " jobs");
    Delivered delivered;
    std::atomic<std::size_t> on_caller{0};
    OrderedWork work = Collect(&delivered, 300, jobs);
    work.produce = [&](std::size_t i, ItemOutput& out) {
      if (std::this_thread::get_id() == delivered.caller) ++on_caller;
      Pause(i);
      out.Write(OutputStream::kMessages, std::to_string(i) + " ");
      return true;
    };
    RunInOrder(work);
    EXPECT_EQ(on_caller.load(), jobs == 1 ? 300u : 0u);
    EXPECT_EQ(delivered.finished.size(), 300u);
  }
}
