#include "app/run_in_order.h"

#include <algorithm>

unsigned DefaultScanJobs() {
  // Zero when the standard library cannot tell.
  unsigned hardware = std::thread::hardware_concurrency();
  return std::clamp(hardware, 1u, kMaxScanJobs);
}
