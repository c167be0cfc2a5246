// app/run_in_order.h: work on several threads, output in order, and a
// bound on what waits for its turn.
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
};

OrderedWork Collect(Delivered* delivered, std::size_t count, unsigned jobs) {
  OrderedWork work;
  work.count = count;
  work.jobs = jobs;
  work.deliver = [delivered](OutputStream stream, std::string_view bytes) {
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

// Items that write far more than the limit: what waits for its turn stays
// near the limit, and the output is still whole and in order.
TEST(RunInOrder, HoldsNoMoreBytesThanItsLimit) {
  const unsigned jobs = 4;
  const std::size_t chunk = 10 * 1024, chunks = 100, limit = 200 * 1024;
  Delivered delivered;
  std::atomic<std::size_t> written{0}, delivered_bytes{0}, most_waiting{0};
  OrderedWork work = Collect(&delivered, 12, jobs);
  work.held_limit = limit;
  auto deliver = work.deliver;
  work.deliver = [&, deliver](OutputStream stream, std::string_view bytes) {
    delivered_bytes += bytes.size();
    deliver(stream, bytes);
  };
  work.produce = [&](std::size_t i, ItemOutput& out) {
    // The first item is slow: the others pile up behind it.
    if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (std::size_t c = 0; c < chunks; ++c) {
      std::size_t waiting = (written += chunk) - delivered_bytes;
      std::size_t seen = most_waiting;
      while (waiting > seen && !most_waiting.compare_exchange_weak(seen, waiting)) {
      }
      out.Write(OutputStream::kKeywords, std::string(chunk, static_cast<char>('a' + i)));
    }
    return true;
  };
  RunInOrder(work);
  std::string expected;
  for (std::size_t i = 0; i < 12; ++i) expected += std::string(chunk * chunks, static_cast<char>('a' + i));
  EXPECT_EQ(delivered.keywords, expected);
  // The limit, and one write of each thread past it.
  EXPECT_LE(most_waiting.load(), limit + (jobs + 1) * chunk);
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

TEST(DefaultScanJobs, StaysWithinItsBounds) {
  unsigned jobs = DefaultScanJobs();
  EXPECT_GE(jobs, 1u);
  EXPECT_LE(jobs, kMaxScanJobs);
}
