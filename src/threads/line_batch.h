// A run of consecutive pieces of a list, copied out of the reader so that
// other threads can work on them while the next ones are read.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/line_fate.h"
#include "app/run_view.h"
#include "common/text_lines.h"
#include "threads/ordered_work.h"
#include "os/thread_starter.h"

namespace zw {

struct LineBatch {
  struct Line {
    size_t begin;      // the piece in text
    size_t size;       // as read, line feed kept, up to a NUL
    size_t charsRead;  // characters the reader took for it
    int64_t number;    // physical line
    bool rest;         // a further piece of a long line
    bool feed;         // ends in its line feed (known here, so that taking a
                       // line's text need not read it)
  };
  std::string text;
  std::vector<Line> lines;

  std::string_view AsRead(const Line& l) const { return std::string_view(text).substr(l.begin, l.size); }
  /// The piece without its line feed.
  std::string_view Text(const Line& l) const {
    return std::string_view(text).substr(l.begin, l.size - (l.feed ? 1 : 0));
  }

  /// Replaces the batch with the next pieces of in, at most maxLines of them,
  /// numbered by numbering; false when the reader had none left.
  bool Fill(LineReader& in, LineNumbering& numbering, size_t maxLines);
};

constexpr size_t kLinesPerBatch = 1024;  // handed to a worker at a time, at most
/// The lines in all the batches of a run at once, at most: more workers
/// take smaller batches, so that what a run holds of the list and of the
/// lines' products does not grow with its threads.
constexpr size_t kLinesInFlight = 11 * 1024;

/// The lines of a batch when a run has this many batches at once.
/// With scale, batches and lines in flight scale times as large: for a run
/// whose taking thread is its slowest, so that it hands batches over (and
/// wakes a waiting worker) less often.
inline size_t LinesPerBatch(size_t batches, size_t scale = 1) {
  return std::clamp(scale * kLinesInFlight / std::max<size_t>(batches, 1), size_t{256}, scale * kLinesPerBatch);
}

/// Batches of in read on a thread of their own, a few ahead of the one that
/// takes them, in list order. Until Stop the reader belongs to that thread.
class LineReadAhead {
 public:
  /// lines: of each batch, at most.
  LineReadAhead(LineReader& in, size_t lines) : in_(in), lines_(lines) {}
  ~LineReadAhead() { Stop(); }
  LineReadAhead(const LineReadAhead&) = delete;
  LineReadAhead& operator=(const LineReadAhead&) = delete;

  /// Starts the reading thread; false when none could be started.
  bool Start(ThreadStarter& starter);
  /// Replaces *batch with the next batch (its room is used again for a
  /// later one); false when the list has no further batch. An exception of
  /// the reading comes out here.
  bool Next(LineBatch* batch);
  /// Ends the reading and waits for the thread: the reader is the caller's
  /// again. The batches read ahead and not taken are dropped.
  void Stop();

 static constexpr size_t kAhead = 4;  // batches read and not yet taken, at most

 private:
  void Run();

  LineReader& in_;
  const size_t lines_;
  LineNumbering numbering_;  // the thread's alone
  std::mutex mu_;
  std::condition_variable changed_;
  std::deque<LineBatch> ready_;
  std::vector<LineBatch> spare_;  // taken ones, to be filled again
  bool ended_ = false;            // no batch after those in ready_
  bool stop_ = false;
  std::exception_ptr failed_;
  std::thread thread_;
};

/// The pieces of in, in batches through RunOrderedWork, with up to workers
/// threads beside the calling one. The list is read on the calling thread.
/// On a worker, build(state, text, rest, out) for each piece of a batch
/// (text without its line feed; state the worker's own, made by makeState()
/// on the calling thread before the run, one per worker), then
/// product = batchBuilt(batch, built, count) for the batch as a whole; on the calling
/// thread take(batch, built, product), in list order. built may hold more
/// entries than the batch's lines; take may move from product.
/// A stop asked of view ends the list before the next batch as a read error
/// does: in fails with the error "stopped", also when the stop came after
/// the last batch was read. An exception of a step comes out of here once
/// the workers have stopped.
///
/// With readAhead, and two workers or more, the list is read on a thread of
/// one worker's instead, so that the calling thread only takes: for a take
/// that costs more than the work of a batch on a worker. batchScale: as for
/// LinesPerBatch.
template <typename Built, typename MakeState, typename Build, typename BatchBuilt, typename Take>
void RunLineWork(LineReader& in, int workers, RunView& view, MakeState&& makeState, Build&& build,
                 BatchBuilt&& batchBuilt, Take&& take, ThreadStarter& starter, bool readAhead = false,
                 size_t batchScale = 1) {
  using State = std::invoke_result_t<MakeState&>;
  using Product = std::invoke_result_t<BatchBuilt&, const LineBatch&, std::vector<Built>&, size_t>;
  std::optional<LineReadAhead> ahead;
  if (readAhead && workers >= 2) {
    ahead.emplace(in, LinesPerBatch(static_cast<size_t>(OrderedWorkSlots(workers - 1)) + LineReadAhead::kAhead,
                                    batchScale));
    if (ahead->Start(starter))
      --workers;
    else
      ahead.reset();
  }
  const size_t slots = static_cast<size_t>(OrderedWorkSlots(workers));
  const size_t linesPerBatch = LinesPerBatch(slots, batchScale);
  std::vector<LineBatch> batches(slots);
  std::vector<std::vector<Built>> built(slots);
  std::vector<Product> products(slots);
  std::vector<State> states;
  for (int w = 0; w < (workers > 0 ? workers : 1); ++w) states.push_back(makeState());
  LineNumbering numbering;
  OrderedWorkSteps steps;
  steps.fill = [&](int slot) {
    if (view.StopRequested()) {
      if (ahead) ahead->Stop();
      in.Fail("stopped");
      return false;
    }
    LineBatch& batch = batches[static_cast<size_t>(slot)];
    return ahead ? ahead->Next(&batch) : batch.Fill(in, numbering, linesPerBatch);
  };
  steps.work = [&](int slot, int worker) {
    const LineBatch& batch = batches[static_cast<size_t>(slot)];
    std::vector<Built>& out = built[static_cast<size_t>(slot)];
    State& state = states[static_cast<size_t>(worker)];
    if (out.size() < batch.lines.size()) out.resize(batch.lines.size());
    for (size_t i = 0; i < batch.lines.size(); ++i) build(state, batch.Text(batch.lines[i]), batch.lines[i].rest, out[i]);
    products[static_cast<size_t>(slot)] = batchBuilt(batch, out, batch.lines.size());
  };
  steps.take = [&](int slot) {
    const size_t s = static_cast<size_t>(slot);
    take(std::as_const(batches[s]), std::as_const(built[s]), products[s]);
  };
  RunOrderedWork(workers, steps, starter);
  if (ahead) ahead->Stop();
  // Also when the stop came while the last batches were taken.
  if (!in.failed() && view.StopRequested()) in.Fail("stopped");
}

}  // namespace zw
