// Independent tasks spread over a few threads. Each task's result must not
// depend on which thread runs it or when, so that any thread count gives the
// same result as one.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "os/thread_starter.h"

namespace zw {

/// Runs task(0) .. task(count - 1), each once, on up to `threads` threads
/// (the calling thread among them), started through starter, and returns
/// when all are done. One
/// thread, or a thread that starter cannot start, leaves the work to the
/// threads already running. An exception of a task (the first one caught)
/// is thrown again on the calling thread once every thread has stopped.
template <typename Task>
void RunTasks(size_t count, int threads, Task&& task, ThreadStarter& starter) {
  std::atomic<size_t> next{0};
  std::mutex failedMutex;
  std::exception_ptr failed;
  auto work = [&] {
    try {
      for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) task(i);
    } catch (...) {
      next.store(count);  // the other threads stop at their next task
      std::lock_guard<std::mutex> lock(failedMutex);
      if (!failed) failed = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  const size_t wanted = threads > 1 ? static_cast<size_t>(threads) - 1 : 0;
  for (size_t t = 0; t < wanted && t + 1 < count; ++t) {
    std::thread helper = starter.StartThread(work);
    if (!helper.joinable()) break;
    helpers.push_back(std::move(helper));
  }
  work();
  for (std::thread& h : helpers) h.join();
  if (failed) std::rethrow_exception(failed);
}

/// Runs here() on the calling thread and beside() on a thread started
/// through starter at the same time, and returns when both are done; two
/// pieces of work that need nothing of each other. A thread that cannot be
/// started leaves beside() to the calling thread, after here(). An exception
/// of either (here()'s first) is thrown again once both have ended.
template <typename Here, typename Beside>
void RunBeside(ThreadStarter& starter, Here&& here, Beside&& beside) {
  std::exception_ptr besideFailed;
  std::thread helper = starter.StartThread([&] {
    try {
      beside();
    } catch (...) {
      besideFailed = std::current_exception();
    }
  });
  std::exception_ptr hereFailed;
  try {
    here();
  } catch (...) {
    hereFailed = std::current_exception();
  }
  if (helper.joinable()) {
    helper.join();
  } else if (!hereFailed) {
    beside();
  }
  if (hereFailed) std::rethrow_exception(hereFailed);
  if (besideFailed) std::rethrow_exception(besideFailed);
}

}  // namespace zw
