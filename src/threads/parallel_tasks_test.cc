#include "threads/parallel_tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testing/counted_threads.h"

namespace zw {
namespace {

// Every task runs once whatever the threads asked for and however many of
// them could be started; a task's exception comes back to the caller.
TEST(RunTasks, EveryTaskOnceWhateverTheThreadsStarted) {
  constexpr size_t kTasks = 2000;
  for (int threads : {1, 2, 4, 8})
  for (int allowed : {0, 1, 2, 100}) {
    SCOPED_TRACE(::testing::Message() << threads << " threads, " << allowed << " starts allowed");
    testing::CountedThreads starter(allowed);
    std::vector<int> runs(kTasks, 0);
    RunTasks(kTasks, threads, [&](size_t i) { runs[i] += 1; }, starter);
    EXPECT_EQ(runs, std::vector<int>(kTasks, 1));
    EXPECT_EQ(starter.started(), std::min(allowed, threads - 1));
    EXPECT_LE(starter.asked(), starter.started() + 1);  // no further start after a refusal

    testing::CountedThreads again(allowed);
    try {
      RunTasks(kTasks, threads, [&](size_t i) {
        if (i == 1234) throw std::runtime_error("task " + std::to_string(i));
      }, again);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "task 1234");
    }
  }
}

// Both pieces run once, at the same time when a thread can be started
// (each waits here for the other), else one after the other on the calling
// thread; an exception of either comes back once both have ended.
TEST(RunBeside, BothOnceAtTheSameTimeOrInTurnWithoutAThread) {
  for (int allowed : {0, 1}) {
    SCOPED_TRACE(::testing::Message() << allowed << " starts allowed");
    testing::CountedThreads starter(allowed);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> arrived{0};
    std::vector<std::string> order;
    std::mutex orderMutex;
    auto note = [&](const char* what) {
      std::lock_guard<std::mutex> lock(orderMutex);
      order.push_back(what);
    };
    std::thread::id hereOn, besideOn;
    RunBeside(
        starter,
        [&] {
          hereOn = std::this_thread::get_id();
          ++arrived;
          // With a thread the other piece runs now: wait for it.
          while (allowed > 0 && arrived.load() < 2) std::this_thread::yield();
          note("here");
        },
        [&] {
          besideOn = std::this_thread::get_id();
          ++arrived;
          while (allowed > 0 && arrived.load() < 2) std::this_thread::yield();
          note("beside");
        });
    EXPECT_EQ(arrived.load(), 2);
    EXPECT_EQ(hereOn, caller);
    if (allowed == 0) {
      EXPECT_EQ(besideOn, caller);
      EXPECT_EQ(order, (std::vector<std::string>{"here", "beside"}));
    } else {
      EXPECT_NE(besideOn, caller);
      EXPECT_EQ(order.size(), 2u);
    }
    EXPECT_EQ(starter.started(), allowed);

    for (const char* failing : {"here", "beside"}) {
      SCOPED_TRACE(failing);
      testing::CountedThreads again(allowed);
      std::atomic<int> ended{0};
      try {
        RunBeside(
            again,
            [&] {
              if (std::string(failing) == "here") throw std::runtime_error("here");
              ++ended;
            },
            [&] {
              ++ended;
              if (std::string(failing) == "beside") throw std::runtime_error("beside");
            });
        ADD_FAILURE() << "no exception";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), failing);
      }
      // A piece that fails on the calling thread leaves the other one to end
      // (when it runs beside) or not to begin (when it would follow).
      EXPECT_EQ(ended.load(), std::string(failing) == "beside" ? 2 : (allowed > 0 ? 1 : 0));
    }
  }
}

}  // namespace
}  // namespace zw
