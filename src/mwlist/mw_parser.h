// Towerwise's MW list, WorkDir\InputList\MWList.txt: its entry and line
// decoder for ConvertList, which give one FrqRecord per station line (two
// when the transmission runs past midnight) after the pool filter, sorted
// into the run's table as they come.
#pragma once

#include <functional>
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

/// What a conversion of the MW list reads beside what every conversion does
/// (ConvertContext). The table is filled in the Towerwise order as the
/// records come (on a thread of its own); record numbers are the records'
/// places in list order, those the table left out included. The warnings
/// also say which reference files could not be read. The list has no
/// report, and its records are never written ahead.
struct MwContext : ConvertContext {
  RefTables& ref;          // loaded by RunMwConversion
  const FrqPool& pool;     // empty unless the filter is on
  bool poolFilterOn;
};

/// The MW list's own counters: bits of DecodedLine::marks, indexes of
/// ListCounts::marked and markedRecords.
enum MwMark {
  kMarkInPool,          // the pool holds the station
  kMarkMergedWithPool,  // the record took a nearby pool station's presets
  kMarkNamedAfterCity,
};

/// A conversion's counts with the MW list's own counters by name. The
/// counts of lines are taken before the pool filter (dataLines); the
/// records handed in (recordsHandedIn) are those after it.
struct MwCounts : ListCounts {
  /// Stations the pool already holds.
  long long droppedInPool() const { return marked[kMarkInPool]; }
  /// Records that took a nearby pool station's presets.
  long long mergedWithPool() const { return markedRecords[kMarkMergedWithPool]; }
  /// Records named after a city near them.
  long long namedAfterCity() const { return markedRecords[kMarkNamedAfterCity]; }
};

/// Builds the record of one line (line feed removed): every field, the
/// country, language and region look-ups and the special presets. False when
/// the line holds no frequency of at least 1 kHz (or none that fits in hertz).
bool BuildMwRecord(std::string_view line, const MwLookups& lookups, FrqRecord& r);

/// The MW list.
extern const ListEntry kMwList;

/// ConvertList of kMwList with the MW list's decoder: empties the table and
/// fills it from WorkDir\InputList\MWList.txt against the loaded ctx.ref;
/// moves the progress from 100 to 200. A missing list leaves it empty and
/// says so in readError.
MwCounts ConvertMwList(MwContext& ctx);

/// The whole conversion: loads the reference data (language and country
/// lists, WMO regions, city grid, ADM list) into ctx.ref, on a thread of the
/// run's (or after loadPool when none can be started), while
/// loadPool(threads) fills ctx.pool on the calling thread with up to threads
/// threads; then converts the list against them. loadPool does nothing when
/// the filter is off; none: the pool is already loaded.
MwCounts RunMwConversion(MwContext& ctx, const std::function<void(int threads)>& loadPool = {});

}  // namespace zw
