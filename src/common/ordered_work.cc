#include "common/ordered_work.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace zw {

int DefaultThreadCount() {
  const unsigned n = std::thread::hardware_concurrency();
  if (n == 0) return 1;
  return n < 8 ? static_cast<int>(n) : 8;
}

int DefaultWorkerCount() { return DefaultThreadCount() - 1; }

// Two batches per worker keep each busy while the calling thread takes one.
int OrderedWorkSlots(int workers) { return workers <= 0 ? 1 : 2 * workers + 1; }

void RunOrderedWork(int workers, const OrderedWorkSteps& steps) {
  if (workers <= 0) {
    while (steps.fill(0)) {
      steps.work(0, 0);
      steps.take(0);
    }
    return;
  }

  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(workers));
  const int slots = OrderedWorkSlots(workers);
  std::mutex mu;
  std::condition_variable queued;  // a slot was queued, or the run is over
  std::condition_variable done;    // a slot's work is done
  std::deque<int> queue;
  std::vector<char> finished(static_cast<size_t>(slots), 0);
  bool over = false;

  auto serve = [&](int w) {
    for (;;) {
      int slot;
      {
        std::unique_lock<std::mutex> lock(mu);
        queued.wait(lock, [&] { return over || !queue.empty(); });
        if (queue.empty()) return;
        slot = queue.front();
        queue.pop_front();
      }
      steps.work(slot, w);
      {
        std::lock_guard<std::mutex> lock(mu);
        finished[static_cast<size_t>(slot)] = 1;
      }
      done.notify_all();
    }
  };
  for (int w = 0; w < workers; ++w) {
    try {
      threads.emplace_back(serve, w);
    } catch (const std::system_error&) {
      break;  // the threads already started do the work
    }
  }
  if (threads.empty()) {
    RunOrderedWork(0, steps);
    return;
  }

  int head = 0;      // the oldest slot not yet taken
  int inFlight = 0;  // slots filled and not yet taken
  bool ended = false;
  for (;;) {
    while (!ended && inFlight < slots) {
      const int slot = (head + inFlight) % slots;
      if (!steps.fill(slot)) {
        ended = true;
        break;
      }
      {
        std::lock_guard<std::mutex> lock(mu);
        queue.push_back(slot);
      }
      queued.notify_one();
      ++inFlight;
    }
    if (inFlight == 0) break;
    {
      std::unique_lock<std::mutex> lock(mu);
      done.wait(lock, [&] { return finished[static_cast<size_t>(head)] != 0; });
      finished[static_cast<size_t>(head)] = 0;
    }
    steps.take(head);
    head = (head + 1) % slots;
    --inFlight;
  }

  {
    std::lock_guard<std::mutex> lock(mu);
    over = true;
  }
  queued.notify_all();
  for (std::thread& t : threads) t.join();
}

}  // namespace zw
