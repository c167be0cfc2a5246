// The held store in a scratch file: what is put, from several threads at
// once, in pieces small and large, comes back whole, also while it is still
// on its way to the file; small pieces go to the file together; a file that
// fills up keeps what it took, and takes nothing more.
#include "ordered/scratch_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "memory_file_system.h"

using testing_support::MemoryFileSystem;

namespace {

std::unique_ptr<HeldStore> StoreIn(MemoryFileSystem& files) {
  return MakeScratchStore(files, "", [](const std::string& reason) { return "lost: " + reason; });
}

// A piece that differs from every other in its bytes.
std::string Piece(std::size_t size, std::size_t seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + seed * 13) % 253);
  return bytes;
}

std::string GetBack(HeldStore& store, std::uint64_t where, std::size_t size) {
  std::string bytes(size, '\0');
  std::string loss;
  if (!store.Get(where, &bytes[0], size, &loss)) return "failed: " + loss;
  return bytes;
}

}  // namespace

TEST(ScratchStore, EveryPieceComesBackFromAnyThread) {
  MemoryFileSystem files;
  std::unique_ptr<HeldStore> store = StoreIn(files);
  ASSERT_NE(store, nullptr);
  const std::size_t sizes[] = {1, 3000, 70, 64 * 1024, 200 * 1024, 9000, 128 * 1024, 500};
  constexpr int kThreads = 6;
  constexpr int kPieces = 300;
  std::vector<std::vector<std::pair<std::uint64_t, std::string>>> put(kThreads);
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int p = 0; p < kPieces; ++p) {
        std::string bytes = Piece(sizes[(p + t) % 8], t * kPieces + p);
        std::uint64_t where = 0;
        if (!store->Put(bytes, &where)) {
          ++wrong[t];
          continue;
        }
        put[t].emplace_back(where, bytes);
        // Back at once (mostly from memory) and one of before (from the file).
        const auto& earlier = put[t][put[t].size() / 2];
        if (GetBack(*store, where, bytes.size()) != bytes) ++wrong[t];
        if (GetBack(*store, earlier.first, earlier.second.size()) != earlier.second) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::size_t pieces = 0;
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(wrong[t], 0) << t;
    for (const auto& [where, bytes] : put[t]) {
      EXPECT_TRUE(GetBack(*store, where, bytes.size()) == bytes);
      // A part of a piece, as a large one is read back.
      if (bytes.size() > 100) {
        EXPECT_EQ(GetBack(*store, where + 50, 50), bytes.substr(50, 50));
      }
      ++pieces;
    }
  }
  EXPECT_EQ(pieces, std::size_t{kThreads * kPieces});
}

// Small pieces, put one by one, reach the file a few at a time.
TEST(ScratchStore, SmallPiecesGoToTheFileTogether) {
  MemoryFileSystem files;
  std::unique_ptr<HeldStore> store = StoreIn(files);
  ASSERT_NE(store, nullptr);
  std::vector<std::pair<std::uint64_t, std::string>> put;
  for (int p = 0; p < 1000; ++p) {
    std::string bytes = Piece(2000, p);
    std::uint64_t where = 0;
    ASSERT_TRUE(store->Put(bytes, &where));
    put.emplace_back(where, bytes);
  }
  EXPECT_LT(files.scratch_calls(), 40u);
  for (const auto& [where, bytes] : put) ASSERT_TRUE(GetBack(*store, where, bytes.size()) == bytes);
}

// A full disk: every piece the store took comes back, those gathered and
// not yet written included; from the first refusal on it takes none.
TEST(ScratchStore, AFullFileKeepsWhatItTookAndTakesNoMore) {
  for (std::size_t size : {std::size_t{3000}, std::size_t{150 * 1024}}) {
    MemoryFileSystem files;
    files.FailScratchAppendAfter(700 * 1024);
    std::unique_ptr<HeldStore> store = StoreIn(files);
    ASSERT_NE(store, nullptr);
    std::vector<std::pair<std::uint64_t, std::string>> taken;
    bool refused = false;
    for (int p = 0; p < 400; ++p) {
      std::string bytes = Piece(size, p);
      std::uint64_t where = 0;
      bool put = store->Put(bytes, &where);
      if (refused) {
        ASSERT_FALSE(put) << size << " " << p;
        continue;
      }
      if (!put) {
        refused = true;
        continue;
      }
      taken.emplace_back(where, bytes);
    }
    EXPECT_TRUE(refused) << size;
    EXPECT_GT(taken.size(), 0u);
    for (std::size_t i = 0; i < taken.size(); ++i) {
      const auto& [where, bytes] = taken[i];
      ASSERT_TRUE(GetBack(*store, where, bytes.size()) == bytes)
          << size << " piece " << i << " of " << taken.size() << ": "
          << GetBack(*store, where, bytes.size()).substr(0, 30);
    }
  }
}
