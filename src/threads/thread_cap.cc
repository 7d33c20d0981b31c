#include "threads/thread_cap.h"

#include <utility>

namespace zw {

ThreadCap::ThreadCap(int threads, ThreadStarter& starter) : threads_(threads < 1 ? 1 : threads), starter_(starter) {}

std::thread ThreadCap::StartThread(std::function<void()> body) {
  // Taken before the start, so that two parts asking at once cannot both
  // pass the cap.
  if (running_.fetch_add(1, std::memory_order_acq_rel) >= threads_ - 1) {
    running_.fetch_sub(1, std::memory_order_acq_rel);
    return std::thread();
  }
  std::thread t = starter_.StartThread([this, body = std::move(body)] {
    body();
    running_.fetch_sub(1, std::memory_order_acq_rel);
  });
  if (!t.joinable()) running_.fetch_sub(1, std::memory_order_acq_rel);
  return t;
}

}  // namespace zw
