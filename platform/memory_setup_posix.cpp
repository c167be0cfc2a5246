#include <cstdlib>  // tells which C library this is
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/memory_setup.h"

namespace platform {

void SetUpMemory() {
#if defined(__GLIBC__)
  // A fixed bound: the library no longer moves it.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace platform
