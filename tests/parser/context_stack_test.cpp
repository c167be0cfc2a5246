#include "parser/context_stack.h"

#include <gtest/gtest.h>

TEST(ContextStack, NeverGoesBelowItsBottom) {
  ContextStack stack;
  stack.Pop();
  stack.Lower();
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
  EXPECT_EQ(stack.top(), ContextKind::Class);
  stack.Pop();
  EXPECT_EQ(stack.top(), ContextKind::Struct);
  // Lowering leaves the entry above; the next push stores over it.
  stack.Lower();
  stack.Push(ContextKind::Enum);
  EXPECT_EQ(stack.top(), ContextKind::Enum);
  // 999 entries above the bottom: as many pops reach it, and no more go.
  for (int i = 0; i < 998; ++i) {
    stack.Pop();
    ASSERT_EQ(stack.top(), i % 2 ? ContextKind::Struct : ContextKind::Class) << i;
  }
  stack.Pop();
  EXPECT_EQ(stack.top(), ContextKind::None);
  stack.Pop();
  EXPECT_EQ(stack.top(), ContextKind::None);
}
