// Records put into a table in the order given, on a thread of its own, while
// the caller goes on with the next ones: the table FrqTable::SortFrom would
// make of the same records appended in that order, record numbers included.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "frqdb/frq_table.h"
#include "frqdb/record_chunk.h"

namespace zw {

class BackgroundInsert {
 public:
  /// Empties table; it must not be used until Finish.
  BackgroundInsert(FrqTable& table, CompareFn compare);
  ~BackgroundInsert();  // Finish
  BackgroundInsert(const BackgroundInsert&) = delete;
  BackgroundInsert& operator=(const BackgroundInsert&) = delete;

  /// Queues the records of chunk, in order after those queued before; the
  /// table takes the chunk over.
  void Add(RecordChunk&& chunk);
  /// Returns when every queued record is in the table.
  void Finish();

 private:
  void Serve();
  void InsertAll(RecordChunk&& chunk);

  FrqTable& table_;
  CompareFn compare_;
  std::mutex mu_;
  std::condition_variable queued_;
  std::deque<RecordChunk> queue_;
  bool finishing_ = false;
  std::thread thread_;  // not joinable when it could not be started: Add inserts at once
};

}  // namespace zw
