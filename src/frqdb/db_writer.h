// The database file: a header record, then the data records of FrqTable in
// table order, 348 bytes each, no count and no trailer. Each data record is
// stamped on the way out with a running identifier, the program's tag, the
// run's time and the database number.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "frqdb/frq_table.h"
#include "frqdb/run_time.h"
#include "os/env.h"
#include "threads/serial_thread.h"

namespace zw {

struct WriteOutcome {
  bool ok = false;
  std::string path;
  std::string error;
  int written = 0;  // data records in the file
  int skipped = 0;  // repeats left out (Towerwise)
};

/// The header record of the program's database file.
FrqRecord BuildHeader(const ProgramTraits& t, const WebAddresses& web, const RunTime& rt);

/// Towerwise: empties table and inserts every parsed record in input order.
/// The parsed records are taken over, so parsed is empty afterwards. origin,
/// when given, receives for each record of the table the index of the parsed
/// record it came from.
void SortParsedRecords(FrqTable& parsed, FrqTable& table, std::vector<int>* origin = nullptr);
/// The place in ParsedRecords of each record of a table sorted from them
/// (SortParsedRecords, or records sorted as they came in the same order).
std::vector<int> ParsedOrigins(const FrqTable& table);

/// Towerwise's repeat rule: equal in frequency, the whole schedule, station,
/// language and site (byte for byte up to the terminator).
bool SameTransmission(const FrqRecord& record, const FrqRecord& before);

/// Towerwise: whether the writer leaves table[i] out as a repeat of the
/// record before it.
bool SkippedAsRepeat(const FrqTable& table, int i);

/// Towerwise: for each of parsedCount parsed records, whether it reaches the
/// file: taken by the sort (origin as SortParsedRecords gave it) and not
/// left out by the writer.
std::vector<bool> ParsedRecordsWritten(const FrqTable& table, const std::vector<int>& origin, int parsedCount);

/// The program's database file, written from its table. A table filled in
/// frequency order from a list in frequency order holds records that no
/// later record can move while the rest is still coming in: WriteAhead hands
/// those to a thread of their own, which stamps and writes them, so that most
/// of the file is written (and the disk at work) before the table is
/// complete. Should a record go in among those written after all, that file
/// is dropped and Finish writes the whole table anew; the bytes are the same
/// either way. On failure the previous file is kept.
class RecordOut;  // the records going out to a file, in table order

class DatabaseWriter {
 public:
  DatabaseWriter(const ProgramTraits& t, const WebAddresses& web, const RunTime& rt,
                 const std::string& installDir, Env& env);
  ~DatabaseWriter();  // an unfinished file is removed
  DatabaseWriter(const DatabaseWriter&) = delete;
  DatabaseWriter& operator=(const DatabaseWriter&) = delete;

  /// Called, on the thread that fills table, between insertions: the records
  /// below frequencyHz are taken as final, as for a list in frequency order
  /// whose next record has at least that frequency.
  void WriteAhead(FrqTable& table, uint32_t frequencyHz);
  /// Writes what is left of the table (all of it, when nothing was written
  /// ahead or what was no longer holds) and replaces the previous file.
  WriteOutcome Finish(FrqTable& table);

 private:
  CompareFn Ordering() const;
  bool Start();  // creates the file and the thread; false after Drop
  void Drop();

  const ProgramTraits& t_;  // one of the two programs' constants
  const WebAddresses web_;  // copies: the stamps are made on the thread
  const RunTime rt_;
  Env& env_;
  std::string path_;
  int handed_ = 0;        // records handed to the thread
  bool dropped_ = false;  // nothing more is written ahead
  // Written ahead: the file, its outcome and its records going out, which
  // the thread alone uses until it has ended.
  std::unique_ptr<OutputFile> file_;
  WriteOutcome ahead_;
  std::unique_ptr<RecordOut> out_;
  std::unique_ptr<SerialThread<std::vector<FrqRecord*>>> thread_;
};

/// Writes table as the program's database file under installDir. The records
/// of the table are stamped in place. On failure the previous file is kept.
WriteOutcome WriteDatabase(const ProgramTraits& t, const WebAddresses& web, const RunTime& rt,
                           const std::string& installDir, FrqTable& table, Env& env);

}  // namespace zw
