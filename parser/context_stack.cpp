#include "parser/context_stack.h"

void ContextStack::Push(ContextKind kind) {
  ++top_;
  // Entries above the top are never read before a push stores over them.
  if (top_ == entries_.size()) {
    entries_.push_back(kind);
  } else {
    entries_[top_] = kind;
  }
}

void ContextStack::Pop() {
  entries_[top_] = ContextKind::None;
  Lower();
}
