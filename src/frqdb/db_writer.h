// The database file: a header record, then the data records of FrqTable in
// table order, 348 bytes each, no count and no trailer. Each data record is
// stamped on the way out with a running identifier, the program's tag, the
// run's time and the database number.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "frqdb/frq_table.h"
#include "frqdb/run_time.h"
#include "os/env.h"
#include "os/thread_starter.h"
#include "threads/serial_thread.h"

namespace zw {

struct WriteOutcome {
  bool ok = false;
  std::string path;
  std::string error;
  int written = 0;  // data records in the file
  int skipped = 0;  // repeats left out (Towerwise)
  int withoutPosition = 0;  // of the data records, those with no position
};

/// The header record of the program's database file.
FrqRecord BuildHeader(const ProgramTraits& t, const WebAddresses& web, const RunTime& rt);

/// Whether r is a header record of program t's database as its writer
/// makes them: no frequency and no identifier, the program's tag and
/// database number and nothing else in the flag word, and a title that
/// begins with the file's name ("FrqData0C "). The web addresses in the
/// texts are configuration and may have changed since.
bool IsProgramHeader(const ProgramTraits& t, const FrqRecord& r);

/// Towerwise's repeat rule: equal in frequency, the whole schedule, station,
/// language and site (byte for byte up to the terminator).
bool SameTransmission(const FrqRecord& record, const FrqRecord& before);

/// Whether the writer of program t leaves any record out as a repeat.
inline bool LeavesOutRepeats(const ProgramTraits& t) { return t.isRepeat != nullptr; }

/// The repeat rule: whether the writer of program t leaves record out as a
/// repeat of before, the record ahead of it in the table (nullptr: none).
inline bool LeftOutAsRepeat(const ProgramTraits& t, const FrqRecord& record, const FrqRecord* before) {
  return LeavesOutRepeats(t) && before != nullptr && t.isRepeat(record, *before);
}

/// Whether the writer of program t leaves table[i] out as a repeat of the
/// record before it.
bool SkippedAsRepeat(const ProgramTraits& t, const FrqTable& table, int i);

/// For each record handed in to the table (FrqTable::StoredRecord), whether
/// it reaches program t's file: taken by the table and not left out by the
/// writer. The repeats are sought on up to threads threads (the calling
/// one among them), started through starter.
std::vector<bool> RecordsWritten(const ProgramTraits& t, const FrqTable& table, int threads,
                                 ThreadStarter& starter);

/// The program's database file, written from its table. A table filled in
/// frequency order from a list in frequency order holds records that no
/// later record can move while the rest is still coming in: WriteAhead hands
/// those to a thread of their own, which writes a stamped copy of each, so
/// that most of the file is written (and the disk at work) before the table
/// is complete. Should a record go in among those written after all, that file
/// is dropped and Finish writes the whole table anew; the bytes are the same
/// either way. On failure the previous file is kept.
class RecordOut;  // the records going out to a file, in table order

class DatabaseWriter {
 public:
  /// The thread that writes ahead comes from threads; without one the
  /// records are written on the thread that hands them on.
  DatabaseWriter(const ProgramTraits& t, const WebAddresses& web, const RunTime& rt,
                 const std::string& installDir, Env& env, ThreadStarter& threads);
  ~DatabaseWriter();  // an unfinished file is removed
  DatabaseWriter(const DatabaseWriter&) = delete;
  DatabaseWriter& operator=(const DatabaseWriter&) = delete;

  /// Called, on the thread that fills table, after every insertion since
  /// the first: the records below frequencyHz are taken as final, as for a
  /// list in frequency order whose next record has at least that frequency.
  /// firstChanged is the lowest index at which a record went in since the
  /// last call (INT_MAX: none did); one among those written ahead moved them
  /// all, and the file is then written whole in Finish.
  void WriteAhead(const FrqTable& table, uint32_t frequencyHz, int firstChanged);
  /// Writes what is left of the table (all of it, when nothing was written
  /// ahead or what was no longer holds) and replaces the previous file; with
  /// finished, hands the written file there instead, for the caller to put
  /// in place. The table is left as it is. A table written whole is stamped
  /// on up to threads threads (the calling one among them).
  WriteOutcome Finish(const FrqTable& table, std::unique_ptr<OutputFile>* finished = nullptr, int threads = 1);

  /// Every record below this frequency that was in the table when it was
  /// handed on has been copied out of it (0: none yet): on the thread that
  /// fills the table, which may then let go of those records unless the
  /// writer drops its file after all.
  uint32_t CopiedBelowHz() const;
  /// Nothing more is written ahead: Finish writes the whole table.
  bool Dropped() const { return dropped_; }
  /// Writes nothing more ahead, and lets go of what was: Finish writes the
  /// whole table.
  void Drop();

 private:
  CompareFn Ordering() const;
  bool Start();  // creates the file and the thread; false after Drop

  const ProgramTraits& t_;  // one of the two programs' constants
  const WebAddresses web_;  // copies: the stamps are made on the thread
  const RunTime rt_;
  Env& env_;
  ThreadStarter& threads_;
  std::string path_;
  int handed_ = 0;        // records handed to the thread
  // The frequency below which each handing on took the records, and how
  // many of them the thread has copied out.
  std::vector<uint32_t> handedBelowHz_;
  std::atomic<size_t> handingsCopied_{0};
  bool dropped_ = false;  // nothing more is written ahead
  // Written ahead: the file, its outcome and its records going out, which
  // the thread alone uses until it has ended.
  std::unique_ptr<OutputFile> file_;
  WriteOutcome ahead_;
  std::unique_ptr<RecordOut> out_;
  std::unique_ptr<SerialThread<std::vector<const FrqRecord*>>> thread_;
};

}  // namespace zw
