// A run of consecutive pieces of a list, copied out of the reader so that
// other threads can work on them while the next ones are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/line_fate.h"
#include "app/run_view.h"
#include "common/ordered_work.h"
#include "common/text_lines.h"

namespace zw {

struct LineBatch {
  struct Line {
    size_t begin;      // the piece in text
    size_t size;       // as read, line feed kept, up to a NUL
    size_t charsRead;  // characters the reader took for it
    int64_t number;    // physical line
    bool rest;         // a further piece of a long line
  };
  std::string text;
  std::vector<Line> lines;

  std::string_view AsRead(const Line& l) const { return std::string_view(text).substr(l.begin, l.size); }
  /// The piece without its line feed.
  std::string_view Text(const Line& l) const;

  /// Replaces the batch with the next pieces of in, at most maxLines of them,
  /// numbered by numbering; false when the reader had none left.
  bool Fill(LineReader& in, LineNumbering& numbering, size_t maxLines);
};

constexpr size_t kLinesPerBatch = 1024;  // handed to a worker at a time

/// The pieces of in, in batches through RunOrderedWork: read on a thread of
/// their own; on a worker build(text, rest, worker, out) for each piece of a
/// batch (text without its line feed), then batchBuilt(slot, built, count);
/// on the calling thread take(slot, batch, built), in list order. slot
/// numbers the batch's place (below OrderedWorkSlots(workers)) for what the
/// caller keeps per batch; built may hold more entries than the batch's lines.
/// A stop asked of view ends the list before the next batch as a read error
/// does: in fails with the error "stopped", also when the stop came after
/// the last batch was read.
template <typename Built, typename Build, typename BatchBuilt, typename Take>
void RunLineWork(LineReader& in, int workers, RunView& view, Build&& build, BatchBuilt&& batchBuilt,
                 Take&& take) {
  const size_t slots = static_cast<size_t>(OrderedWorkSlots(workers));
  std::vector<LineBatch> batches(slots);
  std::vector<std::vector<Built>> built(slots);
  LineNumbering numbering;
  OrderedWorkSteps steps;
  steps.fillAside = true;  // the list is read on while the calling thread takes
  steps.fill = [&](int slot) {
    if (view.StopRequested()) {
      in.Fail("stopped");
      return false;
    }
    return batches[static_cast<size_t>(slot)].Fill(in, numbering, kLinesPerBatch);
  };
  steps.work = [&](int slot, int worker) {
    const LineBatch& batch = batches[static_cast<size_t>(slot)];
    std::vector<Built>& out = built[static_cast<size_t>(slot)];
    if (out.size() < batch.lines.size()) out.resize(batch.lines.size());
    for (size_t i = 0; i < batch.lines.size(); ++i) build(batch.Text(batch.lines[i]), batch.lines[i].rest, worker, out[i]);
    batchBuilt(slot, out, batch.lines.size());
  };
  steps.take = [&](int slot) { take(slot, batches[static_cast<size_t>(slot)], built[static_cast<size_t>(slot)]); };
  RunOrderedWork(workers, steps);
  // Also when the stop came while the last batches were taken.
  if (!in.failed() && view.StopRequested()) in.Fail("stopped");
}

}  // namespace zw
