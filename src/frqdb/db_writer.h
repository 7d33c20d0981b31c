// The database file: a header record, then the data records of FrqTable in
// table order, 348 bytes each, no count and no trailer. Each data record is
// stamped on the way out with a running identifier, the program's tag, the
// run's time and the database number.
#pragma once

#include <string>
#include <vector>

#include "common/env.h"
#include "common/program.h"
#include "frqdb/frq_table.h"
#include "frqdb/run_time.h"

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

/// Towerwise: whether the writer leaves table[i] out as a repeat of the
/// record before it.
bool SkippedAsRepeat(const FrqTable& table, int i);

/// Towerwise: for each of parsedCount parsed records, whether it reaches the
/// file: taken by the sort (origin as SortParsedRecords gave it) and not
/// left out by the writer.
std::vector<bool> ParsedRecordsWritten(const FrqTable& table, const std::vector<int>& origin, int parsedCount);

/// Writes table as the program's database file under installDir. The records
/// of the table are stamped in place. On failure the previous file is kept.
WriteOutcome WriteDatabase(const ProgramTraits& t, const WebAddresses& web, const RunTime& rt,
                           const std::string& installDir, FrqTable& table, Env& env);

}  // namespace zw
