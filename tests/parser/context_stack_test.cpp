#include "parser/context_stack.h"

#include <gtest/gtest.h>

TEST(ContextStack, NeverGoesBelowItsBottom) {
  ContextStack stack;
  stack.Pop();
  stack.Lower();
  EXPECT_EQ(stack.top_index(), 0u);
  EXPECT_EQ(stack.top(), ContextKind::None);
  stack.SetTop(ContextKind::Typedef);
  stack.Lower();
  EXPECT_EQ(stack.top(), ContextKind::Typedef);  // lowering at the bottom keeps the entry
  stack.Pop();
  EXPECT_EQ(stack.top(), ContextKind::None);
}

TEST(ContextStack, GrowsPastAnyDepthAndPopsBack) {
  ContextStack stack;
  for (int i = 0; i < 1000; ++i) stack.Push(i % 2 ? ContextKind::Class : ContextKind::Struct);
  EXPECT_EQ(stack.top_index(), 1000u);
  EXPECT_EQ(stack.top(), ContextKind::Class);
  stack.Pop();
  EXPECT_EQ(stack.top(), ContextKind::Struct);
  // Lowering leaves the entry above; the next push stores over it.
  stack.Lower();
  stack.Push(ContextKind::Enum);
  EXPECT_EQ(stack.top(), ContextKind::Enum);
  EXPECT_EQ(stack.top_index(), 999u);
}
