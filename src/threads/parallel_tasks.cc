/*
 * Derives a default thread count from the hardware.
 */
#include "threads/parallel_tasks.h"

#include <thread>

namespace zw {

int DefaultThreadCount() {
  const unsigned n = std::thread::hardware_concurrency();
  // Zero means the hardware count is unknown.
  if (n == 0) return 1;
  return n < 8 ? static_cast<int>(n) : 8;
}

}  // namespace zw
