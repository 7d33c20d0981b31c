// Records put into a table in the order given, on a thread of its own, while
// the caller goes on with the next ones: the table FrqTable::SortFrom would
// make of the same records appended in that order, record numbers included.
#pragma once

#include "frqdb/frq_table.h"
#include "frqdb/record_chunk.h"
#include "threads/serial_thread.h"

namespace zw {

class BackgroundInsert {
 public:
  /// Empties table; it must not be used until Finish.
  BackgroundInsert(FrqTable& table, CompareFn compare);
  ~BackgroundInsert() = default;  // finishes
  BackgroundInsert(const BackgroundInsert&) = delete;
  BackgroundInsert& operator=(const BackgroundInsert&) = delete;

  /// Queues the records of chunk, in order after those queued before; the
  /// table takes the chunk over.
  void Add(RecordChunk&& chunk);
  /// Returns when every queued record is in the table.
  void Finish() { thread_.Finish(); }

 private:
  void InsertAll(RecordChunk& chunk);

  FrqTable& table_;
  CompareFn compare_;
  SerialThread<RecordChunk> thread_;  // last: started once the members it uses are made
};

}  // namespace zw
