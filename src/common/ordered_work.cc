#include "common/ordered_work.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace zw {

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
  std::condition_variable done;    // a slot's work is done, or the fill ended
  std::condition_variable freed;   // a slot was taken, or the run is over
  std::deque<int> queue;
  std::vector<char> finished(static_cast<size_t>(slots), 0);
  long long filled = 0, taken = 0;  // batches so far; slot = number % slots
  bool ended = false;               // fill found no further batch
  bool over = false;                // the threads may stop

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

  // Fills the next slot, when there is room; false when there is none or
  // the fill has ended.
  auto fillNext = [&] {
    int slot;
    {
      std::lock_guard<std::mutex> lock(mu);
      if (ended || filled - taken >= slots) return false;
      slot = static_cast<int>(filled % slots);
    }
    const bool more = steps.fill(slot);
    {
      std::lock_guard<std::mutex> lock(mu);
      if (more) {
        queue.push_back(slot);
        ++filled;
      } else {
        ended = true;
      }
    }
    if (more)
      queued.notify_one();
    else
      done.notify_all();
    return more;
  };
  std::thread reader;
  if (steps.fillAside) {
    try {
      reader = std::thread([&] {
        for (;;) {
          {
            std::unique_lock<std::mutex> lock(mu);
            freed.wait(lock, [&] { return over || filled - taken < slots; });
            if (over) return;
          }
          if (!fillNext()) {
            std::lock_guard<std::mutex> lock(mu);
            if (ended) return;
          }
        }
      });
    } catch (const std::system_error&) {
      // No reader: the fill runs here.
    }
  }
  const bool aside = reader.joinable();

  for (;;) {
    if (!aside)
      while (fillNext()) {
      }
    int slot;
    {
      std::unique_lock<std::mutex> lock(mu);
      done.wait(lock, [&] {
        return (taken < filled && finished[static_cast<size_t>(taken % slots)] != 0) || (ended && taken == filled);
      });
      if (taken == filled) break;  // the fill ended and every batch was taken
      slot = static_cast<int>(taken % slots);
      finished[static_cast<size_t>(slot)] = 0;
    }
    steps.take(slot);
    {
      std::lock_guard<std::mutex> lock(mu);
      ++taken;
    }
    freed.notify_one();
  }

  {
    std::lock_guard<std::mutex> lock(mu);
    over = true;
  }
  queued.notify_all();
  freed.notify_all();
  if (reader.joinable()) reader.join();
  for (std::thread& t : threads) t.join();
}

}  // namespace zw
