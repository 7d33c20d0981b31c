#include "threads/thread_start.h"

#include <new>
#include <system_error>
#include <utility>

namespace zw {

namespace {

class SystemThreadStarter : public ThreadStarter {
 public:
  std::thread Start(std::function<void()> body) override {
    try {
      return std::thread(std::move(body));
    } catch (const std::system_error&) {
      return std::thread();  // the system has no thread to give
    } catch (const std::bad_alloc&) {
      return std::thread();  // nor the memory for one
    }
  }
};

}  // namespace

ThreadStarter& SystemThreads() {
  static SystemThreadStarter threads;
  return threads;
}

}  // namespace zw
