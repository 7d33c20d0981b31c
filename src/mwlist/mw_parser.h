// Towerwise's MW list, WorkDir\InputList\MWList.txt: its entry and line
// decoder for ConvertList, which give one FrqRecord per station line (two
// when the transmission runs past midnight) after the pool filter, sorted
// into the run's table as they come.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/line_fate.h"
#include "app/run_view.h"
#include "convert/convert_list.h"
#include "frqdb/frq_record.h"
#include "frqdb/frq_table.h"
#include "mwlist/frq_pool.h"
#include "mwlist/mw_lookups.h"
#include "os/env.h"
#include "refdata/ref_tables.h"
#include "threads/ordered_work.h"

namespace zw {

/// What one conversion reads and fills.
struct MwContext {
  Env& env;
  std::string installDir;  // the host's installation: reference data
  std::string workDir;     // InstallDir\Data\Skedwise: the list and the ADM list
  RefTables& ref;
  const FrqPool& pool;     // empty unless the filter is on
  bool poolFilterOn;
  /// Emptied, then filled in the Towerwise order as the records come (on a
  /// thread of its own); record numbers are the records' places in list
  /// order, those the table left out included.
  FrqTable& table;
  RunView& view;
  /// Reference files that could not be read, each said in words.
  std::vector<std::string> warnings = {};
  LineSink* lines = nullptr;  // told the fate of every line, when given
  int workers;  // threads beside this one that build the records (0: this one alone)
  /// The run's threads, at most workers + 1 in all: the indexes of the pool
  /// and the city grid, the table builder and the workers come from here.
  ThreadStarter& threads;
};

struct MwCounts {
  // 64-bit: they grow with the list, which may pass 2 GiB.
  long long linesRead = 0;       // pieces of the file as read, comment lines included
  long long stationLines = 0;    // lines that gave a record, before the pool filter
  long long recordsParsed = 0;   // records handed on to the table
  long long droppedInPool = 0;   // stations the pool already holds
  long long mergedWithPool = 0;  // records that took a nearby pool station's presets
  long long namedAfterCity = 0;  // records named after a city near them
  std::string readError;         // set when the list could not be opened or read to its end
};

/// Builds the record of one line (line feed removed): every field, the
/// country, language and region look-ups and the special presets. False when
/// the line holds no frequency of at least 1 kHz (or none that fits in hertz).
bool BuildMwRecord(std::string_view line, const MwLookups& lookups, FrqRecord& r);
/// The same against loaded reference tables.
bool BuildMwRecord(std::string_view line, const RefTables& ref, FrqRecord& r);

/// The MW list.
extern const ListEntry kMwList;

/// ConvertList of kMwList with the MW list's decoder: empties the table and
/// fills it from WorkDir\InputList\MWList.txt; moves the progress from 100
/// to 200. A missing list leaves it empty and says so in readError.
MwCounts ParseMwList(MwContext& ctx);

/// Loads the reference data (language and country lists, WMO regions, city
/// grid, ADM list) into ctx.ref, then runs ParseMwList.
MwCounts ConvertMwList(MwContext& ctx);

}  // namespace zw
