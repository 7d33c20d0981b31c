#include "common/ordered_work.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace zw {
namespace {

// Batches of numbers whose work takes uneven time, so that later batches
// often finish first: the results must still come in the order filled, each
// slot must be refilled only after it was taken, and a worker's own state
// must be its own.
TEST(OrderedWork, TakesResultsInFillOrderWhateverTheWorkers) {
  for (bool fillAside : {false, true})
  for (int workers : {0, 1, 3, 8}) {
    SCOPED_TRACE(::testing::Message() << workers << " workers, fill aside " << fillAside);
    const int slots = OrderedWorkSlots(workers);
    constexpr int kBatches = 500;
    std::vector<int> input(static_cast<size_t>(slots), -1), output(static_cast<size_t>(slots), -1);
    std::vector<char> busy(static_cast<size_t>(slots), 0);  // not vector<bool>: fill and take run apart
    std::vector<int> perWorker(static_cast<size_t>(workers > 0 ? workers : 1), 0);
    int next = 0;
    std::vector<int> taken;
    bool slotReusedEarly = false, slotOutOfRange = false;

    OrderedWorkSteps steps;
    steps.fillAside = fillAside;
    steps.fill = [&](int slot) {
      if (slot < 0 || slot >= slots) {
        slotOutOfRange = true;
        return false;
      }
      if (next == kBatches) return false;
      if (busy[static_cast<size_t>(slot)]) slotReusedEarly = true;
      busy[static_cast<size_t>(slot)] = 1;
      input[static_cast<size_t>(slot)] = next++;
      return true;
    };
    steps.work = [&](int slot, int worker) {
      const int v = input[static_cast<size_t>(slot)];
      if (v % 7 == 0) std::this_thread::yield();
      volatile long long spin = 0;  // uneven work
      for (int k = 0; k < (v % 5) * 2000; ++k) spin = spin + k;
      ++perWorker[static_cast<size_t>(worker)];
      output[static_cast<size_t>(slot)] = v * 3;
    };
    steps.take = [&](int slot) {
      taken.push_back(output[static_cast<size_t>(slot)]);
      busy[static_cast<size_t>(slot)] = 0;
    };
    RunOrderedWork(workers, steps);

    EXPECT_FALSE(slotReusedEarly);
    EXPECT_FALSE(slotOutOfRange);
    ASSERT_EQ(taken.size(), static_cast<size_t>(kBatches));
    for (int i = 0; i < kBatches; ++i) ASSERT_EQ(taken[static_cast<size_t>(i)], 3 * i) << i;
    int worked = 0;
    for (int n : perWorker) worked += n;
    EXPECT_EQ(worked, kBatches);
  }
}

TEST(OrderedWork, NothingToFillRunsNothing) {
  for (bool fillAside : {false, true})
  for (int workers : {0, 2}) {
    int calls = 0;
    OrderedWorkSteps steps{[&](int) { return false; }, [&](int, int) { ++calls; }, [&](int) { ++calls; }, fillAside};
    RunOrderedWork(workers, steps);
    EXPECT_EQ(calls, 0);
  }
}

}  // namespace
}  // namespace zw
