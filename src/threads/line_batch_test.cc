#include "threads/line_batch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "os/env.h"
#include "testing/mem_env.h"
#include "testing/counted_threads.h"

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
  testing::CountedThreads threads;
  constexpr int kBatches = 40;
  std::string list;
  for (size_t i = 0; i < kBatches * kLinesPerBatch; ++i) list += "line " + std::to_string(i) + "\n";
  for (bool readAhead : {false, true})
  for (bool stopping : {false, true})
  for (int workers : {0, 1, 3}) {
    SCOPED_TRACE(::testing::Message() << workers << " workers, stop " << stopping << ", read ahead " << readAhead);
    LineReader in;
    in.Start(std::make_unique<StringInput>(list), static_cast<long long>(list.size()));
    StoppableView view;
    int taken = 0, takenAfterStop = 0;
    size_t lines = 0;
    RunLineWork<int>(
        in, workers, view, [] { return 0; }, [](int&, std::string_view, bool, int& out) { out = 1; },
        [](const LineBatch&, std::vector<int>&, size_t) { return 0; },
        [&](const LineBatch& batch, const std::vector<int>&, int&) {
          if (view.stop.load()) ++takenAfterStop;
          ++taken;
          lines += batch.lines.size();
          if (stopping && taken == 2) view.stop.store(true);
        },
        threads, readAhead);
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

struct Piece {
  std::string text;  // without the line feed
  int64_t number;
  bool rest;
};

// A long line comes in pieces that keep its number; the next batch numbers
// on from the last; the pieces lie in the batch's text as they were read.
TEST(LineBatch, FillNumbersPhysicalLinesAcrossBatches) {
  const std::string longLine(300, 'x');
  const std::string bytes = "a\n" + longLine + "\nb\n\nc";
  testing::MemEnv env;
  const std::string path = env.Sub("list.txt");
  env.WriteFile(path, bytes);
  LineReader in;
  ASSERT_TRUE(in.Open(env, path));

  LineNumbering numbering;
  LineBatch batch;
  std::vector<Piece> pieces;
  std::string asRead;
  size_t charsRead = 0;
  std::vector<size_t> sizes;
  while (batch.Fill(in, numbering, 3)) {
    sizes.push_back(batch.lines.size());
    for (const LineBatch::Line& l : batch.lines) {
      pieces.push_back({std::string(batch.Text(l)), l.number, l.rest});
      asRead += batch.AsRead(l);
      charsRead += l.charsRead;
    }
  }
  EXPECT_EQ(asRead, bytes);
  EXPECT_EQ(charsRead, bytes.size());
  EXPECT_EQ(sizes, (std::vector<size_t>{3, 3}));
  ASSERT_EQ(pieces.size(), 6u);
  const size_t first = kLineBufferSize - 1;  // the long line's first piece fills the buffer
  const Piece expected[] = {{"a", 1, false},
                            {longLine.substr(0, first), 2, false},
                            {longLine.substr(first), 2, true},
                            {"b", 3, false},
                            {"", 4, false},
                            {"c", 5, false}};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pieces[i].text, expected[i].text);
    EXPECT_EQ(pieces[i].number, expected[i].number);
    EXPECT_EQ(pieces[i].rest, expected[i].rest);
  }
  EXPECT_TRUE(batch.lines.empty());  // the last Fill found nothing
}

// Whatever the workers and the threads started, take sees every line once,
// in list order, with what the workers built for exactly that line and the
// product of exactly that batch; each worker builds with a state of its own.
TEST(LineBatch, RunLineWorkTakesTheLinesInOrder) {
  std::string bytes;
  const int kLines = static_cast<int>(kLinesPerBatch) * 5 + 17;
  for (int i = 1; i <= kLines; ++i) bytes += "line " + std::to_string(i) + "\n";
  struct Threads {
    int workers, allowed;
    bool readAhead;  // asked for: read on a thread of one worker's when that starts
    int states;      // the workers that build
  };
  for (const Threads t : {Threads{0, 0, false, 1}, Threads{1, 1, false, 1}, Threads{3, 3, false, 3},
                          Threads{3, 1, false, 3}, Threads{3, 0, false, 3}, Threads{0, 0, true, 1},
                          Threads{1, 1, true, 1}, Threads{3, 3, true, 2}, Threads{3, 1, true, 2},
                          Threads{3, 0, true, 3}}) {
    SCOPED_TRACE(::testing::Message() << t.workers << " workers, " << t.allowed << " started, read ahead "
                                      << t.readAhead);
    testing::MemEnv env;
    const std::string path = env.Sub("list.txt");
    env.WriteFile(path, bytes);
    LineReader in;
    ASSERT_TRUE(in.Open(env, path));
    int64_t expectedNumber = 1;
    bool allMatch = true, productsMatch = true, statesOwn = true;
    NullRunView view;
    testing::CountedThreads starter(t.allowed);
    // A worker's state: the thread that first used it, which must stay the
    // only one.
    struct State {
      std::unique_ptr<std::thread::id> user = std::make_unique<std::thread::id>();
    };
    int states = 0;
    RunLineWork<std::string>(
        in, t.workers, view,
        [&] {
          ++states;
          return State{};
        },
        [&](State& state, std::string_view text, bool, std::string& out) {
          if (*state.user == std::thread::id()) *state.user = std::this_thread::get_id();
          if (*state.user != std::this_thread::get_id()) statesOwn = false;
          out = "built " + std::string(text);
        },
        [](const LineBatch& batch, std::vector<std::string>& built, size_t count) {
          return built[0] + " .. " + built[count - 1] + " of " + std::string(batch.Text(batch.lines[0]));
        },
        [&](const LineBatch& batch, const std::vector<std::string>& built, std::string& product) {
          productsMatch = productsMatch && product == "built line " + std::to_string(expectedNumber) +
                                                          " .. built line " +
                                                          std::to_string(expectedNumber + static_cast<int64_t>(batch.lines.size()) - 1) +
                                                          " of line " + std::to_string(expectedNumber);
          for (size_t i = 0; i < batch.lines.size(); ++i) {
            const LineBatch::Line& l = batch.lines[i];
            allMatch = allMatch && l.number == expectedNumber &&
                       built[i] == "built line " + std::to_string(expectedNumber);
            ++expectedNumber;
          }
        },
        starter, t.readAhead);
    EXPECT_TRUE(allMatch);
    EXPECT_TRUE(productsMatch);
    EXPECT_TRUE(statesOwn);
    EXPECT_EQ(states, t.states);
    EXPECT_EQ(expectedNumber, kLines + 1);
  }
}

// A throw while a line is built comes out of RunLineWork, whatever the
// workers; the batches after it are not taken.
TEST(LineWork, AThrowOfABuildComesBackToTheCaller) {
  testing::CountedThreads threads;
  std::string list;
  for (size_t i = 0; i < 10 * kLinesPerBatch; ++i) list += "line " + std::to_string(i) + "\n";
  for (bool readAhead : {false, true})
  for (int workers : {0, 1, 3}) {
    SCOPED_TRACE(::testing::Message() << workers << " workers, read ahead " << readAhead);
    LineReader in;
    in.Start(std::make_unique<StringInput>(list), static_cast<long long>(list.size()));
    NullRunView view;
    size_t lines = 0;
    EXPECT_THROW(RunLineWork<int>(
                     in, workers, view, [] { return 0; },
                     [](int&, std::string_view text, bool, int&) {
                       if (text == "line 5000") throw std::runtime_error("bad line");
                     },
                     [](const LineBatch&, std::vector<int>&, size_t) { return 0; },
                     [&](const LineBatch& batch, const std::vector<int>&, int&) { lines += batch.lines.size(); },
                     threads, readAhead),
                 std::runtime_error);
    EXPECT_LT(lines, 5000u);
  }
}

}  // namespace
}  // namespace zw
