#include "platform/system_threads.h"

#include <new>
#include <system_error>
#include <utility>

namespace zw::platform {

std::thread StartSystemThread(std::function<void()> body) {
  try {
    return std::thread(std::move(body));
  } catch (const std::system_error&) {
    return std::thread();  // the system has no thread to give
  } catch (const std::bad_alloc&) {
    return std::thread();  // nor the memory for one
  }
}

int SystemProcessorCount() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

}  // namespace zw::platform
