// The keyword contexts of the declaration scan and the stack that holds
// them. The entry at the top index is the current context.
#ifndef RUKC_PARSER_CONTEXT_STACK_H_
#define RUKC_PARSER_CONTEXT_STACK_H_

#include <cstddef>
#include <cstdint>
#include <vector>

enum class ContextKind : std::int32_t {
  None = 0,
  Define = 1,
  Class = 2,
  Typedef = 3,
  Struct = 4,
  Enum = 5,
  Extern = 6,
  Using = 7,
  Template = 8,
  Inline = 9,
  Namespace = 10,
  Nested = 11,  // a class, structure or union declared in a class body
};

// Several contexts end without lowering the top index (a class definition,
// a structure without a body), so a long header keeps pushing: the stack
// grows as far as it is pushed. Nothing lowers the index below the bottom.
class ContextStack {
 public:
  ContextStack() : entries_(1, ContextKind::None) {}

  ContextKind top() const { return entries_[top_]; }
  std::size_t top_index() const { return top_; }
  // The entry under the top; ContextKind::None at the bottom.
  ContextKind below_top() const { return top_ > 0 ? entries_[top_ - 1] : ContextKind::None; }

  // Raises the top index by one, then stores `kind` there.
  void Push(ContextKind kind);
  // Stores `kind` at the top index without moving it.
  void SetTop(ContextKind kind) { entries_[top_] = kind; }
  // Stores ContextKind::None at the top index, then lowers it.
  void Pop();
  // Lowers the top index by one without storing anything.
  void Lower() {
    if (top_ > 0) --top_;
  }

 private:
  std::vector<ContextKind> entries_;
  std::size_t top_ = 0;
};

#endif  // RUKC_PARSER_CONTEXT_STACK_H_
