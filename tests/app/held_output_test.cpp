// app/held_output.h: what an item holds comes out stream by stream in the
// order it was written, whether it waited in memory or in the store.
#include "app/held_output.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_store.h"

namespace {

struct Delivered {
  std::string messages, keywords, errors;
  void Take(OutputStream stream, std::string_view bytes) {
    if (stream == OutputStream::kMessages) messages.append(bytes);
    if (stream == OutputStream::kKeywords) keywords.append(bytes);
    if (stream == OutputStream::kErrors) errors.append(bytes);
  }
};

bool Deliver(const HeldOutput& held, HeldStore* store, Delivered* out) {
  return held.DeliverTo(store, [out](OutputStream s, std::string_view b) { out->Take(s, b); });
}

}  // namespace

TEST(HeldOutput, KeepsEachStreamsOrderThroughTheStore) {
  StoreState state;
  MemoryStore store(&state);
  HeldOutput held;
  EXPECT_TRUE(held.empty());
  std::string messages, keywords;
  std::size_t moved = 0;
  for (int i = 0; i < 50; ++i) {
    std::string m = "m" + std::to_string(i) + " ";
    std::string k(1000 + i * 997, static_cast<char>('a' + i % 26));
    held.Append(OutputStream::kMessages, m);
    held.Append(OutputStream::kKeywords, k);
    messages += m;
    keywords += k;
    // Now and then, what is in memory goes to the store: each stream when
    // it holds at least the given size.
    if (i % 7 == 3) {
      ASSERT_TRUE(held.PutInto(&store, i % 2 == 0 ? 1 : kStorePiece, &moved));
    }
  }
  EXPECT_TRUE(held.stored());
  EXPECT_EQ(moved + held.MemorySize(), messages.size() + keywords.size());
  EXPECT_EQ(state.bytes.size(), moved);
  Delivered out;
  ASSERT_TRUE(Deliver(held, &store, &out));
  EXPECT_EQ(out.messages, messages);
  EXPECT_TRUE(out.keywords == keywords);

  held.Clear();
  EXPECT_TRUE(held.empty());
  EXPECT_EQ(held.MemorySize(), 0u);
}

TEST(HeldOutput, AStoreThatFails) {
  StoreState state;
  MemoryStore store(&state);
  HeldOutput held;
  held.Append(OutputStream::kKeywords, "first\n");
  std::size_t moved = 0;
  ASSERT_TRUE(held.PutInto(&store, 1, &moved));
  held.Append(OutputStream::kKeywords, "second\n");

  // A store that refuses takes nothing: the bytes stay in memory.
  state.fail_put = true;
  EXPECT_FALSE(held.PutInto(&store, 1, &moved));
  EXPECT_EQ(moved, 6u);
  EXPECT_EQ(held.MemorySize(), 7u);
  Delivered out;
  ASSERT_TRUE(Deliver(held, &store, &out));
  EXPECT_EQ(out.keywords, "first\nsecond\n");

  // Stored bytes that do not come back: false, what the store says of it
  // on the errors stream, and nothing after them.
  state.fail_get = true;
  Delivered lost;
  EXPECT_FALSE(Deliver(held, &store, &lost));
  EXPECT_EQ(lost.keywords, "");
  EXPECT_EQ(lost.errors, "lost\n");
  EXPECT_FALSE(Deliver(held, nullptr, &lost));
}

// Each stream alone in the store counts as stored, so its item is delivered
// with the store: an item whose only stored bytes were its error line used
// to be delivered without it, lost, and end the run unsaid.
TEST(HeldOutput, AnyStreamAloneInTheStoreIsStored) {
  for (OutputStream stream :
       {OutputStream::kMessages, OutputStream::kKeywords, OutputStream::kErrors}) {
    SCOPED_TRACE(static_cast<int>(stream));
    StoreState state;
    MemoryStore store(&state);
    HeldOutput held;
    held.Append(stream, "stored ");
    std::size_t moved = 0;
    ASSERT_TRUE(held.PutInto(&store, 1, &moved));
    held.Append(stream, "in memory");
    EXPECT_TRUE(held.stored());
    Delivered out;
    ASSERT_TRUE(Deliver(held, &store, &out));
    EXPECT_EQ(out.messages + out.keywords + out.errors, "stored in memory");
  }
}
