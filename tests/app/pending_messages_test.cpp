// app/pending_messages.h: the scan's messages wait for the check's verdict
// in a piece of memory, the rest in the run's store; kept, they come out
// whole and in order, dropped, they are gone.
#include "app/pending_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "memory_store.h"

namespace {

// An item's output that counts what it is told to hold.
class CountingOutput final : public ItemOutput {
 public:
  explicit CountingOutput(HeldStore* store) : store_(store) {}
  void Write(OutputStream stream, std::string_view bytes) override {
    (stream == OutputStream::kMessages ? messages : other).append(bytes);
  }
  void Reserve(std::size_t bytes) override {
    held += bytes;
    most_held = std::max(most_held, held);
  }
  void Release(std::size_t bytes) override { held -= bytes; }
  HeldStore* Store() override { return store_; }

  std::string messages, other;
  std::size_t held = 0, most_held = 0;

 private:
  HeldStore* store_;
};

// A megabyte of messages of 1,050 bytes, as a file of one long line gives.
std::string ReportMegabyte(PendingMessages* pending) {
  std::string all;
  for (int i = 0; all.size() < (1 << 20); ++i) {
    std::string message = "GetWordX length over=1024\n" + std::string(1023, 'a' + i % 26) + "\n";
    pending->Report(message);
    all += message;
  }
  return all;
}

}  // namespace

TEST(PendingMessages, WaitInTheStoreBeyondAPiece) {
  StoreState state;
  MemoryStore store(&state);
  CountingOutput out(&store);
  PendingMessages pending(&out);
  std::string all = ReportMegabyte(&pending);
  EXPECT_TRUE(out.messages.empty());
  EXPECT_LT(out.most_held, kStorePiece + 2048);
  EXPECT_GT(state.bytes.size(), all.size() - kStorePiece);
  pending.Keep();
  pending.Report("later\n");
  EXPECT_FALSE(pending.lost());
  EXPECT_TRUE(out.messages == all + "later\n");
  EXPECT_EQ(out.held, 0u);
}

TEST(PendingMessages, DroppedOrWithoutAStore) {
  {
    StoreState state;
    MemoryStore store(&state);
    CountingOutput out(&store);
    PendingMessages pending(&out);
    ReportMegabyte(&pending);
    pending.Drop();
    pending.Report("later\n");
    pending.Keep();
    EXPECT_EQ(out.messages, "");
    EXPECT_EQ(out.held, 0u);
  }
  {
    // No store, or one that refuses: all waits in memory, counted.
    for (bool refusing : {false, true}) {
      StoreState state;
      state.fail_put = refusing;
      MemoryStore store(&state);
      CountingOutput out(refusing ? &store : nullptr);
      PendingMessages pending(&out);
      std::string all = ReportMegabyte(&pending);
      EXPECT_EQ(out.held, all.size());
      pending.Keep();
      EXPECT_TRUE(out.messages == all);
      EXPECT_EQ(out.held, 0u);
    }
  }
}

TEST(PendingMessages, LostWhenTheStoreCannotGiveThemBack) {
  StoreState state;
  MemoryStore store(&state);
  CountingOutput out(&store);
  PendingMessages pending(&out);
  ReportMegabyte(&pending);
  state.fail_get = true;
  pending.Keep();
  EXPECT_TRUE(pending.lost());
  // What the store says of it goes to the item's errors, in its place: the
  // worker that keeps them says nothing anywhere else.
  EXPECT_EQ(out.other, "lost\n");
}
