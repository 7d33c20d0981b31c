// The database file: a header record, then the data records of FrqTable in
// table order, 348 bytes each, no count and no trailer. Each data record is
// stamped on the way out with a running identifier, the program's tag, the
// run's time and the database number.
#pragma once

#include <string>

#include "common/file_system.h"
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
/// The parsed records are taken over, so parsed is empty afterwards.
void SortParsedRecords(FrqTable& parsed, FrqTable& table);

/// Writes table as the program's database file under installDir. The records
/// of the table are stamped in place. On failure the previous file is kept.
WriteOutcome WriteDatabase(const ProgramTraits& t, const WebAddresses& web, const RunTime& rt,
                           const std::string& installDir, FrqTable& table, FileSystem& fs);

}  // namespace zw
