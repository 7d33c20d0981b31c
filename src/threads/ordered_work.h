// Work on a stream of batches spread over threads, with the results taken in
// the order the batches came. The list parsers use it so that the costly part
// of each line (field parsing, reference look-ups, nearest searches) runs on
// several processors while everything whose outcome depends on the order
// (table insertion, counts, reports, progress) stays on the calling thread,
// one batch after the other: the results are those of a single thread.
#pragma once

#include <functional>

#include "threads/parallel_tasks.h"
#include "os/thread_starter.h"

namespace zw {

struct OrderedWorkSteps {
  /// Calling thread: fills slot with the next batch; false when there is none.
  std::function<bool(int slot)> fill;
  /// A worker thread (the calling thread when there is none): the batch's
  /// work. worker numbers the thread, 0..workers-1, for state of its own.
  std::function<void(int slot, int worker)> work;
  /// Calling thread, in the order the slots were filled.
  std::function<void(int slot)> take;
};

/// The number of slots RunOrderedWork uses with this many workers: slot
/// numbers passed to the steps are below it.
int OrderedWorkSlots(int workers);

/// Runs fill, work and take over every batch. A slot is filled again only
/// after its batch was taken. Workers that starter cannot start are done
/// without; with workers 0, or none started, all three run here in turn.
/// An exception of a step ends the run: no further batch is filled or
/// taken, the workers stop after the batch in hand and are joined, and the
/// first exception is thrown again here.
void RunOrderedWork(int workers, const OrderedWorkSteps& steps, ThreadStarter& starter);

}  // namespace zw
