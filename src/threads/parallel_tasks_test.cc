#include "threads/parallel_tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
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

}  // namespace
}  // namespace zw
