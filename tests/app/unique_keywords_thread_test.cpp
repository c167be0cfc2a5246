// The keyword bytes handed to a thread of their own come out whole and in
// order; a failure there reaches the delivering thread and stops the
// writing.
#include "app/unique_keywords_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace {

// Bytes of every value, so that a piece lost, doubled or moved shows.
std::string Pattern(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + seed) % 251);
  return bytes;
}

}  // namespace

// Small calls, calls that fill the waiting bytes several times over and
// empty ones, on a thread and without one.
TEST(UniqueKeywordsThread, BytesComeOutWholeAndInOrder) {
  const std::size_t sizes[] = {0, 1, 100, 64 * 1024 - 1, 64 * 1024, 3u << 20, 7, (1u << 20) + 3};
  for (bool own_thread : {true, false}) {
    std::string expected, got;
    // Read on this thread while the writing thread counts.
    std::atomic<std::size_t> calls{0};
    UniqueKeywordsThread thread(
        [&](std::string_view bytes) {
          got.append(bytes);
          ++calls;
        },
        own_thread);
    for (int round = 0; round < 3; ++round) {
      for (std::size_t size : sizes) {
        std::string bytes = Pattern(size, static_cast<unsigned>(expected.size()));
        expected += bytes;
        thread.Write(bytes);
      }
    }
    // Many small calls: on a thread, they are written together.
    std::size_t calls_before = calls;
    for (int i = 0; i < 10000; ++i) {
      std::string bytes = Pattern(7, static_cast<unsigned>(expected.size()));
      expected += bytes;
      thread.Write(bytes);
    }
    thread.Finish();
    EXPECT_EQ(got, expected) << own_thread;
    if (own_thread) {
      EXPECT_LT(calls - calls_before, 100u);
    }
  }
}

// What the writing throws comes back from Write or from Finish, and nothing
// after it is written.
TEST(UniqueKeywordsThread, AFailureOfTheWritingReachesTheWriter) {
  for (bool own_thread : {true, false}) {
    std::size_t written = 0;
    bool thrown = false;
    UniqueKeywordsThread thread(
        [&](std::string_view bytes) {
          if (written > 0) throw std::runtime_error("no memory");
          written += bytes.size();
        },
        own_thread);
    try {
      for (int i = 0; i < 64; ++i) thread.Write(std::string(256 * 1024, 'x'));
      thread.Finish();
    } catch (const std::runtime_error& failure) {
      thrown = std::string(failure.what()) == "no memory";
    }
    EXPECT_TRUE(thrown) << own_thread;
    EXPECT_GT(written, 0u);
    EXPECT_LE(written, std::size_t{1} << 20);
  }
}

// A run that fails ends without Finish: the thread stops at once, and what
// still waits is not written.
TEST(UniqueKeywordsThread, WithoutFinishWhatWaitsIsDropped) {
  std::size_t written = 0;
  {
    UniqueKeywordsThread thread([&](std::string_view bytes) { written += bytes.size(); }, true);
    thread.Write("a few names that never fill a piece\n");
  }
  EXPECT_EQ(written, 0u);
}
