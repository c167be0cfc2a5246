#include <cstdlib>  // tells which C library this is
#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#endif

#include "platform/memory_setup.h"

namespace platform {

namespace {

#if defined(__GLIBC__)
// The address space the process may take: the lower of its limits on the
// whole space and on its data (which counts private mappings too), or 0
// for none.
rlim_t AddressSpaceLimit() {
  rlim_t lowest = RLIM_INFINITY;
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit limit;
    if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
      lowest = std::min(lowest, limit.rlim_cur);
    }
  }
  return lowest == RLIM_INFINITY ? 0 : lowest;
}
#endif

}  // namespace

void SetUpMemory() {
#if defined(__GLIBC__)
  // A fixed bound: the library no longer moves it.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // No pad at the top of a heap: the library otherwise grows a heap by
  // 128 KB more than it is asked and keeps that much freed memory at its
  // top when it gives memory back, in each of a dozen threads' heaps.
  mallopt(M_TOP_PAD, 0);
  // Each arena takes 64 MB of address space, and 128 MB while it is made;
  // under a limit an arena that does not fit is tried again at every
  // allocation of its thread. A quarter of the space at most goes to them.
  if (rlim_t limit = AddressSpaceLimit()) {
    constexpr rlim_t kSpacePerArena = rlim_t{256} << 20;
    mallopt(M_ARENA_MAX, static_cast<int>(std::clamp<rlim_t>(limit / kSpacePerArena, 1, 64)));
  }
#endif
}

}  // namespace platform
