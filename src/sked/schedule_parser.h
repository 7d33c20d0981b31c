// The schedule list conversion of one run: reference data, then the list
// WorkDir\InputList\YSKElist.txt line by line into FrqTable, with the lines
// whose transmitter cannot be placed written to
// WorkDir\InputList\YSKEMissingLocations.txt.
#pragma once

#include <string>

#include "common/line_fate.h"
#include "common/run_view.h"
#include "frqdb/frq_table.h"
#include "refdata/ref_tables.h"
#include "sked/schedule_line.h"
#include "sked/season_code.h"

namespace zw {

/// Everything a conversion reads and fills.
struct SkedContext {
  std::string installDir;  // the host's installation directory
  std::string workDir;     // installDir\Data\Skedwise
  SeasonCodes season;      // cut from the identifiers
  RefTables& ref;          // loaded by ConvertScheduleList
  FrqTable& frqTable;      // emptied, then filled
  RunView& view;           // progress 100..200 while the list is read
  LineSink* lines = nullptr;  // told the fate of every line, when given
};

/// What a parse saw.
struct SkedCounts {
  // 64-bit: they grow with the list, which may pass 2 GiB.
  long long linesRead = 0;        // every line read, data or not (a long line counts per piece)
  long long dataLines = 0;        // lines that gave a record
  long long recordsInserted = 0;  // records the table took (two for a line across midnight)
  long long reportLines = 0;      // lines written to the missing-locations report
  bool reportCreated = false;     // the report file could be created
};

/// Empties frqTable and the report, then converts every data line of the
/// list, asking lookups for the reference data. A missing list leaves the
/// table empty and the report empty.
SkedCounts ParseScheduleList(SkedContext& ctx, const ScheduleLookups& lookups);

/// The same against the loaded reference tables ctx.ref.
SkedCounts ParseScheduleList(SkedContext& ctx);

/// Loads the language and country lists, the WMO regions, the city list and
/// the ADM list into ctx.ref, then parses the list. Missing reference files
/// leave their tables empty; nothing stops the conversion.
SkedCounts ConvertScheduleList(SkedContext& ctx);

}  // namespace zw
