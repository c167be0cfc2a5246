#include "failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {

// Allocations left before the one that fails; negative: none fails.
thread_local long allowed_left = -1;
thread_local bool failed_one = false;

}  // namespace

FailingAllocation::FailingAllocation(long allowed) {
  allowed_left = allowed;
  failed_one = false;
}

FailingAllocation::~FailingAllocation() { allowed_left = -1; }

bool FailingAllocation::failed() const { return failed_one; }

// Every other form of new and delete (arrays, sizes, no-throw) ends in
// these two.
void* operator new(std::size_t size) {
  if (allowed_left == 0) {
    allowed_left = -1;
    failed_one = true;
    throw std::bad_alloc();
  }
  if (allowed_left > 0) --allowed_left;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
