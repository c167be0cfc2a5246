#include "platform/memory_setup.h"

namespace platform {

// The Windows heap gives large blocks back by itself.
void SetUpMemory() {}

}  // namespace platform
