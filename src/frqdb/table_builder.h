// The one place that decides on which thread the records of a conversion go
// into the database table. The conversion hands it each batch of records in
// list order; by the program's TableFill it inserts them on the calling
// thread, sorts them in on a thread of its own while the list is read on, or
// inserts them here and lets the database writer write ahead the records
// that no later one can move. The table is the same whichever it does: the
// records go in one after the other in the order handed in, numbered in that
// order (FrqTable::RecordNumber), those left out as repeats included.
#pragma once

#include <climits>
#include <deque>
#include <memory>
#include <vector>

#include "app/program.h"
#include "frqdb/frq_table.h"
#include "threads/serial_thread.h"

namespace zw {

class DatabaseWriter;

class TableBuilder {
 public:
  /// Empties table, which must not be used otherwise until Finish. writer:
  /// where kWriteAhead writes ahead; without one it inserts here alone.
  /// kBackground's thread comes from threads; without one it inserts here.
  TableBuilder(FrqTable& table, CompareFn compare, TableFill fill, ThreadStarter& threads,
               DatabaseWriter* writer = nullptr);
  /// The builder of the program t's table.
  TableBuilder(FrqTable& table, const ProgramTraits& t, ThreadStarter& threads, DatabaseWriter* writer = nullptr)
      : TableBuilder(table, t.compareRecords, t.tableFill, threads, writer) {}
  /// Waits for the records handed in, as Finish does, but throws nothing:
  /// a failure on the builder's thread comes out of Finish.
  ~TableBuilder() = default;
  TableBuilder(const TableBuilder&) = delete;
  TableBuilder& operator=(const TableBuilder&) = delete;

  /// Whether Add says at once which records the table took; otherwise that
  /// is known only after Finish (from the table's record numbers).
  bool TellsTaken() const { return thread_ == nullptr; }
  /// Hands the records of the next batch in, after those handed in before.
  /// When TellsTaken, (*taken)[k] says whether the table took records[k].
  /// With kWriteAhead, the writer is told after each batch where the list
  /// has come to.
  /// keys, when given: the leading keys of each record under the ordering's
  /// keyed ordering (KeyedOrderingOf), worked out beforehand.
  void Add(std::vector<FrqRecord>&& records, std::vector<bool>* taken = nullptr,
           const std::vector<LeadingKeys>* keys = nullptr);
  /// With kWriteAhead and a writer: from now on the records that the writer
  /// has copied out are let go of as the list goes on, for a conversion that
  /// needs of the table, once it is complete, only what was not written
  /// ahead. Should the list then turn out not to be in frequency order, the
  /// records are lost (RecordsLost): the rest of the list is not taken, the
  /// writer writes nothing more ahead, and the list must be converted again.
  void LetGoOfCopied() { letGo_ = writer_ != nullptr; }
  bool RecordsLost() const { return lost_; }
  /// Returns when every record handed in is in the table. An exception
  /// that ended the insertion on the builder's thread is thrown again here.
  void Finish();

 private:
  void InsertAll(std::vector<FrqRecord>& records, std::vector<bool>* taken, const std::vector<LeadingKeys>* keys);

  FrqTable& table_;
  CompareFn compare_;
  DatabaseWriter* writer_;        // kWriteAhead with a writer
  bool handedIn_ = false;         // a record was handed in
  uint32_t reached_ = 0;          // the frequency of the last record handed in
  int lowestInsertion_ = INT_MAX; // since the writer was last told
  // LetGoOfCopied: the batches whose records are still held, with their
  // highest frequency, and the frequency below which they were let go of.
  struct HeldBatch {
    uint32_t endId;
    uint32_t topHz;
  };
  bool letGo_ = false;
  bool lost_ = false;
  std::deque<HeldBatch> held_;
  uint32_t letGoBelowHz_ = 0;
  // kBackground. Last, so that it ends before the members it uses.
  std::unique_ptr<SerialThread<std::vector<FrqRecord>>> thread_;
};

}  // namespace zw
