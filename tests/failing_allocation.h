// Allocations that fail on purpose, for the tests of what an object is
// left as when memory runs out: while a FailingAllocation lives, the
// allocation of its thread after the first `allowed` ones throws
// std::bad_alloc, once. The test binary replaces the global operator new
// for it; other threads, and times without one, allocate as usual.
#ifndef RUKC_TESTS_FAILING_ALLOCATION_H_
#define RUKC_TESTS_FAILING_ALLOCATION_H_

class FailingAllocation {
 public:
  explicit FailingAllocation(long allowed);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // Whether the allocation failed: once none does, every allocation of
  // the code under test has been made to fail in turn.
  bool failed() const;
};

#endif  // RUKC_TESTS_FAILING_ALLOCATION_H_
