#include "threads/thread_cap.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "testing/counted_threads.h"

namespace zw {
namespace {

// Bodies that wait until they are let go.
struct Gate {
  std::mutex mu;
  std::condition_variable open;
  bool opened = false;
  void Wait() {
    std::unique_lock<std::mutex> lock(mu);
    open.wait(lock, [&] { return opened; });
  }
  void Open() {
    {
      std::lock_guard<std::mutex> lock(mu);
      opened = true;
    }
    open.notify_all();
  }
};

// At most threads - 1 run at once beside the caller; a thread that is
// through makes room for another; the cap asks its starter only for the
// threads it lets run.
TEST(ThreadCap, LetsAtMostTheThreadsBesideTheCallerRunAtOnce) {
  for (int threads : {1, 2, 3, 8}) {
    SCOPED_TRACE(threads);
    testing::CountedThreads counting(1000);
    ThreadCap cap(threads, counting);
    EXPECT_EQ(cap.threads(), threads);
    Gate gate;
    std::vector<std::thread> running;
    for (int k = 0; k < threads + 2; ++k) {
      std::thread t = cap.StartThread([&] { gate.Wait(); });
      if (t.joinable()) running.push_back(std::move(t));
    }
    EXPECT_EQ(static_cast<int>(running.size()), threads - 1);
    EXPECT_EQ(counting.started(), threads - 1);
    gate.Open();
    for (std::thread& t : running) t.join();
    // Through and joined: room again.
    std::thread again = cap.StartThread([] {});
    EXPECT_EQ(again.joinable(), threads > 1);
    if (again.joinable()) again.join();
  }
}

// A start that the starter refuses frees its place under the cap.
TEST(ThreadCap, AStartTheStarterRefusesTakesNoPlace) {
  testing::CountedThreads none(0);
  ThreadCap cap(2, none);
  EXPECT_FALSE(cap.StartThread([] {}).joinable());
  EXPECT_FALSE(cap.StartThread([] {}).joinable());
  EXPECT_EQ(none.asked(), 2);  // asked each time: the first refusal took no place
}

}  // namespace
}  // namespace zw
