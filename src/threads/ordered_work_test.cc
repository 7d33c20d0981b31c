#include "threads/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testing/counted_threads.h"

namespace zw {
namespace {

// The worker counts and thread starts every test goes through: all the
// workers started, some refused, none started.
struct Threads {
  int workers;
  int allowed;  // thread starts that succeed
};
constexpr Threads kThreads[] = {{0, 0}, {1, 1}, {1, 0}, {3, 3}, {3, 1}, {3, 0}, {8, 8}, {8, 5}};

// Batches of numbers whose work takes uneven time, so that later batches
// often finish first: the results must still come in the order filled, each
// slot must be refilled only after it was taken, and a worker's own state
// must be its own.
TEST(OrderedWork, TakesResultsInFillOrderWhateverTheWorkers) {
  for (const Threads& t : kThreads) {
    SCOPED_TRACE(::testing::Message() << t.workers << " workers, " << t.allowed << " started");
    testing::CountedThreads starter(t.allowed);
    const int slots = OrderedWorkSlots(t.workers);
    constexpr int kBatches = 500;
    std::vector<int> input(static_cast<size_t>(slots), -1), output(static_cast<size_t>(slots), -1);
    std::vector<char> busy(static_cast<size_t>(slots), 0);
    std::vector<int> perWorker(static_cast<size_t>(t.workers > 0 ? t.workers : 1), 0);
    int next = 0;
    std::vector<int> taken;
    bool slotReusedEarly = false, slotOutOfRange = false;
    std::atomic<bool> workerOutOfRange{false};

    OrderedWorkSteps steps;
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
      if (worker < 0 || worker >= static_cast<int>(perWorker.size()) || (t.allowed > 0 && worker >= t.allowed)) {
        workerOutOfRange = true;
        return;
      }
      ++perWorker[static_cast<size_t>(worker)];
      output[static_cast<size_t>(slot)] = v * 3;
    };
    steps.take = [&](int slot) {
      taken.push_back(output[static_cast<size_t>(slot)]);
      busy[static_cast<size_t>(slot)] = 0;
    };
    RunOrderedWork(t.workers, steps, starter);

    EXPECT_FALSE(slotReusedEarly);
    EXPECT_FALSE(slotOutOfRange);
    EXPECT_FALSE(workerOutOfRange.load());
    EXPECT_EQ(starter.started(), t.allowed);
    ASSERT_EQ(taken.size(), static_cast<size_t>(kBatches));
    for (int i = 0; i < kBatches; ++i) ASSERT_EQ(taken[static_cast<size_t>(i)], 3 * i) << i;
    int worked = 0;
    for (int n : perWorker) worked += n;
    EXPECT_EQ(worked, kBatches);
  }
}

TEST(OrderedWork, NothingToFillRunsNothing) {
  testing::CountedThreads threads;
  for (int workers : {0, 2}) {
    int calls = 0;
    OrderedWorkSteps steps{[&](int) { return false; }, [&](int, int) { ++calls; }, [&](int) { ++calls; }};
    RunOrderedWork(workers, steps, threads);
    EXPECT_EQ(calls, 0);
  }
}

// A throw in any step, on a worker or on the calling thread, ends the run
// and comes out of RunOrderedWork once the workers have stopped (a thread
// left running would end the program here); no batch from the failing one
// on is taken.
TEST(OrderedWork, AnExceptionOfAStepComesBackToTheCaller) {
  enum Step { kFill, kWork, kTake };
  constexpr int kFailing = 37;  // the batch whose step throws
  for (Step step : {kFill, kWork, kTake})
  for (const Threads& t : kThreads) {
    SCOPED_TRACE(::testing::Message() << "step " << step << ", " << t.workers << " workers, " << t.allowed
                                      << " started");
    testing::CountedThreads starter(t.allowed);
    const int slots = OrderedWorkSlots(t.workers);
    std::vector<int> input(static_cast<size_t>(slots), -1);
    int next = 0;
    std::vector<int> taken;
    OrderedWorkSteps steps;
    steps.fill = [&](int slot) {
      if (next == 1000) return false;
      if (step == kFill && next == kFailing) throw std::runtime_error("fill " + std::to_string(next));
      input[static_cast<size_t>(slot)] = next++;
      return true;
    };
    steps.work = [&](int slot, int) {
      const int v = input[static_cast<size_t>(slot)];
      if (step == kWork && v == kFailing) throw std::runtime_error("work " + std::to_string(v));
    };
    steps.take = [&](int slot) {
      const int v = input[static_cast<size_t>(slot)];
      if (step == kTake && v == kFailing) throw std::runtime_error("take " + std::to_string(v));
      taken.push_back(v);
    };
    std::string caught;
    try {
      RunOrderedWork(t.workers, steps, starter);
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
    EXPECT_EQ(caught, std::string(step == kFill ? "fill " : step == kWork ? "work " : "take ") +
                          std::to_string(kFailing));
    ASSERT_LE(taken.size(), static_cast<size_t>(kFailing));
    for (size_t i = 0; i < taken.size(); ++i) ASSERT_EQ(taken[i], static_cast<int>(i));
    if (step == kTake) {
      EXPECT_EQ(taken.size(), static_cast<size_t>(kFailing));
    }
  }
}

}  // namespace
}  // namespace zw
