#include "threads/ordered_work.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zw {

namespace {

void RunInTurn(const OrderedWorkSteps& steps) {
  while (steps.fill(0)) {
    steps.work(0, 0);
    steps.take(0);
  }
}

}  // namespace

// Two batches per worker keep each busy while the calling thread takes one.
int OrderedWorkSlots(int workers) { return workers <= 0 ? 1 : 2 * workers + 1; }

void RunOrderedWork(int workers, const OrderedWorkSteps& steps, ThreadStarter& starter) {
  if (workers <= 0) {
    RunInTurn(steps);
    return;
  }

  const int slots = OrderedWorkSlots(workers);
  std::mutex mu;
  std::condition_variable queued;  // a slot was queued, or the run is over
  std::condition_variable done;    // a slot's work is done, or a worker failed
  std::deque<int> queue;
  std::vector<char> finished(static_cast<size_t>(slots), 0);
  bool over = false;          // the workers are to stop
  std::exception_ptr failed;  // the first exception of a worker
  // The calling thread's alone: batches so far (slot = number % slots), and
  // whether fill found no further batch.
  long long filled = 0, taken = 0;
  bool ended = false;

  auto serve = [&](int w) {
    for (;;) {
      int slot;
      {
        std::unique_lock<std::mutex> lock(mu);
        queued.wait(lock, [&] { return over || !queue.empty(); });
        if (over) return;
        slot = queue.front();
        queue.pop_front();
      }
      try {
        steps.work(slot, w);
      } catch (...) {
        {
          std::lock_guard<std::mutex> lock(mu);
          if (!failed) failed = std::current_exception();
          over = true;
        }
        queued.notify_all();
        done.notify_all();
        return;
      }
      {
        std::lock_guard<std::mutex> lock(mu);
        finished[static_cast<size_t>(slot)] = 1;
      }
      done.notify_all();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(workers));
  for (int w = 0; w < workers; ++w) {
    std::thread t = starter.StartThread([&serve, w] { serve(w); });
    if (!t.joinable()) break;  // the threads already started do the work
    threads.push_back(std::move(t));
  }
  if (threads.empty()) {
    RunInTurn(steps);
    return;
  }
  auto stop = [&] {
    {
      std::lock_guard<std::mutex> lock(mu);
      over = true;
    }
    queued.notify_all();
    for (std::thread& t : threads) t.join();
  };

  try {
    for (;;) {
      while (!ended && filled - taken < slots) {
        {
          std::lock_guard<std::mutex> lock(mu);
          if (over) break;  // a worker failed: no further batch is read
        }
        const int slot = static_cast<int>(filled % slots);
        if (!steps.fill(slot)) {
          ended = true;
          break;
        }
        {
          std::lock_guard<std::mutex> lock(mu);
          if (over) break;  // as above; this batch is dropped
          queue.push_back(slot);
        }
        ++filled;
        queued.notify_one();
      }
      int slot;
      {
        std::unique_lock<std::mutex> lock(mu);
        done.wait(lock, [&] {
          return over || (taken < filled && finished[static_cast<size_t>(taken % slots)] != 0) ||
                 (ended && taken == filled);
        });
        if (over || taken == filled) break;  // a worker failed, or every batch was taken
        slot = static_cast<int>(taken % slots);
        finished[static_cast<size_t>(slot)] = 0;
      }
      steps.take(slot);
      ++taken;
    }
  } catch (...) {
    stop();
    throw;
  }
  stop();
  if (failed) std::rethrow_exception(failed);
}

}  // namespace zw
