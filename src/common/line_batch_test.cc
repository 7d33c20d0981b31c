#include "common/line_batch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "common/env.h"

namespace zw {
namespace {

// A view whose stop is asked for from the calling thread while the list is
// read on another.
struct StoppableView : NullRunView {
  bool StopRequested() override { return stop.load(); }
  std::atomic<bool> stop{false};
};

// A stop asked for while the lines are taken ends the list before its next
// batch, as a read error does: the reader fails with "stopped", and at most
// the batches already read ahead are taken after the stop.
TEST(LineWork, AStopEndsTheListAtTheNextBatch) {
  constexpr int kBatches = 40;
  std::string list;
  for (size_t i = 0; i < kBatches * kLinesPerBatch; ++i) list += "line " + std::to_string(i) + "\n";
  for (bool stopping : {false, true})
  for (int workers : {0, 1, 3}) {
    SCOPED_TRACE(::testing::Message() << workers << " workers, stop " << stopping);
    LineReader in;
    in.Start(std::make_unique<StringInput>(list), static_cast<long long>(list.size()));
    StoppableView view;
    int taken = 0, takenAfterStop = 0;
    size_t lines = 0;
    RunLineWork<int>(
        in, workers, view, [](std::string_view, bool, int, int& out) { out = 1; },
        [](int, std::vector<int>&, size_t) {},
        [&](int, const LineBatch& batch, const std::vector<int>&) {
          if (view.stop.load()) ++takenAfterStop;
          ++taken;
          lines += batch.lines.size();
          if (stopping && taken == 2) view.stop.store(true);
        });
    if (!stopping) {
      EXPECT_FALSE(in.failed());
      EXPECT_EQ(taken, kBatches);
      EXPECT_EQ(lines, kBatches * kLinesPerBatch);
      continue;
    }
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(in.error(), "stopped");
    EXPECT_LE(takenAfterStop, OrderedWorkSlots(workers));
    EXPECT_LT(taken, kBatches);
  }
}

}  // namespace
}  // namespace zw
