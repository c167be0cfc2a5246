// How the process's memory allocator is set up for a run.
#ifndef RUKC_PLATFORM_MEMORY_SETUP_H_
#define RUKC_PLATFORM_MEMORY_SETUP_H_

namespace platform {

// Called once at the start, while the process has one thread: large
// blocks (1 MB and more) are given back to the system when freed. The GNU
// C library otherwise raises its bound for that each time such a block is
// freed, so the buffers of one large header stay in the heap of the thread
// that read it for the rest of the run, in each of a dozen threads. A heap
// keeps no pad of freed memory at its top. Under a limit on the process's
// address space the threads share as many of the
// library's heaps (arenas) as fit in a quarter of it: one of them per
// thread made a limited run a hundred times slower.
void SetUpMemory();

}  // namespace platform

#endif  // RUKC_PLATFORM_MEMORY_SETUP_H_
