// app/run_in_order.h: work on several threads, results in order.
#include "app/run_in_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Item i takes a little time that varies with i, so that later items often
// finish before earlier ones.
std::string SlowItem(std::size_t i) {
  std::this_thread::sleep_for(std::chrono::microseconds((i * 7919) % 500));
  return "item " + std::to_string(i);
}

}  // namespace

TEST(RunInOrder, ConsumesEveryResultOnceInOrderOnTheCallingThread) {
  const std::thread::id caller = std::this_thread::get_id();
  for (unsigned jobs : {1u, 2u, 4u, 8u}) {
    for (std::size_t count : {0u, 1u, 2u, 700u}) {
      std::vector<std::atomic<int>> produced(count);
      std::vector<std::string> consumed;
      bool all_on_caller = true;
      RunInOrder<std::string>(
          count, jobs,
          [&](std::size_t i) {
            ++produced[i];
            return SlowItem(i);
          },
          [&](std::size_t i, const std::string& result) {
            all_on_caller = all_on_caller && std::this_thread::get_id() == caller;
            EXPECT_EQ(result, "item " + std::to_string(i));
            consumed.push_back(result);
            return true;
          });
      ASSERT_EQ(consumed.size(), count) << jobs << " jobs";
      for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(consumed[i], "item " + std::to_string(i));
        EXPECT_EQ(produced[i], 1) << i;
      }
      EXPECT_TRUE(all_on_caller);
    }
  }
}

TEST(RunInOrder, HoldsNoMoreResultsThanItsSlots) {
  const unsigned jobs = 4;
  std::mutex mutex;
  std::size_t started = 0, done = 0, most_waiting = 0;
  RunInOrder<std::string>(
      2000, jobs,
      [&](std::size_t i) {
        {
          std::lock_guard<std::mutex> lock(mutex);
          ++started;
          most_waiting = std::max(most_waiting, started - done);
        }
        // The first item is slow: the others pile up behind it.
        if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return std::string();
      },
      [&](std::size_t, const std::string&) {
        std::lock_guard<std::mutex> lock(mutex);
        ++done;
        return true;
      });
  EXPECT_EQ(done, 2000u);
  EXPECT_LE(most_waiting, kSlotsPerJob * jobs + 1);  // and the one being consumed
  EXPECT_GT(most_waiting, static_cast<std::size_t>(jobs));  // the others went on meanwhile
}

TEST(RunInOrder, StopsWhenConsumeSaysSo) {
  for (unsigned jobs : {1u, 3u}) {
    std::atomic<std::size_t> produced{0};
    std::vector<std::size_t> consumed;
    RunInOrder<std::string>(
        5000, jobs,
        [&](std::size_t i) {
          ++produced;
          return SlowItem(i);
        },
        [&](std::size_t i, const std::string&) {
          consumed.push_back(i);
          return i != 10;
        });
    EXPECT_EQ(consumed.size(), 11u) << jobs << " jobs";
    EXPECT_EQ(consumed.back(), 10u);
    // Work already taken is finished; nothing beyond the slots is started.
    EXPECT_LE(produced.load(), 11 + kSlotsPerJob * jobs);
  }
}

TEST(DefaultScanJobs, StaysWithinItsBounds) {
  unsigned jobs = DefaultScanJobs();
  EXPECT_GE(jobs, 1u);
  EXPECT_LE(jobs, kMaxScanJobs);
}
