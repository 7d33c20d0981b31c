// Towerwise's conversion of the MW list, WorkDir\InputList\MWList.txt, into
// ParsedRecords: one FrqRecord per station line (two when the transmission
// runs past midnight), in file order, after the pool filter.
#pragma once

#include <string>
#include <string_view>

#include "common/line_fate.h"
#include "common/run_view.h"
#include "frqdb/frq_record.h"
#include "frqdb/frq_table.h"
#include "mwlist/frq_pool.h"
#include "refdata/country_code.h"
#include "refdata/geo.h"
#include "refdata/ref_tables.h"

namespace zw {

/// What one conversion reads and fills.
struct MwContext {
  std::string installDir;  // the host's installation: reference data
  std::string workDir;     // InstallDir\Data\Skedwise: the list and the ADM list
  RefTables& ref;
  const FrqPool& pool;     // empty unless the filter is on
  bool poolFilterOn;
  FrqTable& parsedRecords;
  RunView& view;
  LineSink* lines = nullptr;  // told the fate of every line, when given
};

struct MwCounts {
  int linesRead = 0;       // pieces of the file as read, comment lines included
  int recordsParsed = 0;   // records appended to ParsedRecords
  int droppedInPool = 0;   // stations the pool already holds
  int mergedWithPool = 0;  // records that took a nearby pool station's presets
  int namedAfterCity = 0;  // records named after a city near them
};

/// Builds the record of one line (line feed removed): every field, the
/// country, language and region look-ups and the special presets. False when
/// the line holds no frequency of at least 1 kHz (or none that fits in hertz).
bool BuildMwRecord(std::string_view line, const RefTables& ref, FrqRecord& r);
/// What BuildMwRecord keeps from line to line: the country numbers of the
/// codes met before and the regions' edges by latitude. Made after the tables
/// are loaded; they must then stay unchanged.
struct MwLookups {
  explicit MwLookups(const RefTables& ref) : regions(ref.wmoRegions) {}
  CountryCodeCache countries;
  WmoRegionIndex regions;
};
/// The same, with what earlier lines looked up kept in lookups.
bool BuildMwRecord(std::string_view line, const RefTables& ref, MwLookups& lookups, FrqRecord& r);

/// Empties ParsedRecords and fills it from WorkDir\InputList\MWList.txt;
/// moves the progress from 100 to 200. A missing list leaves it empty.
MwCounts ParseMwList(MwContext& ctx);

/// Loads the reference data (language and country lists, WMO regions, city
/// grid, ADM list) into ctx.ref, then runs ParseMwList.
MwCounts ConvertMwList(MwContext& ctx);

}  // namespace zw
