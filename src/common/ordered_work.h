// Work on a stream of batches spread over threads, with the results taken in
// the order the batches came. The list parsers use it so that the costly part
// of each line (field parsing, reference look-ups, nearest searches) runs on
// several processors while everything whose outcome depends on the order
// (table insertion, counts, reports, progress) stays on the calling thread,
// one batch after the other: the results are those of a single thread.
#pragma once

#include <functional>

#include "common/parallel_tasks.h"

namespace zw {

struct OrderedWorkSteps {
  /// Fills slot with the next batch; false when there is none. The calling
  /// thread, unless fillAside.
  std::function<bool(int slot)> fill;
  /// A worker thread (the calling thread when workers is 0): the batch's
  /// work. worker numbers the thread, 0..workers-1, for state of its own.
  std::function<void(int slot, int worker)> work;
  /// Calling thread, in the order the slots were filled.
  std::function<void(int slot)> take;
  /// fill runs on a thread of its own (when one can be started and workers
  /// is not 0), so that filling goes on while the calling thread takes; the
  /// fills still come one after the other, in order.
  bool fillAside = false;
};

/// The number of slots RunOrderedWork uses with this many workers: slot
/// numbers passed to the steps are below it.
int OrderedWorkSlots(int workers);

/// Runs fill, work and take over every batch. A slot is filled again only
/// after its batch was taken. With workers 0 (or when no thread can be
/// started) all three run here in turn.
void RunOrderedWork(int workers, const OrderedWorkSteps& steps);

}  // namespace zw
