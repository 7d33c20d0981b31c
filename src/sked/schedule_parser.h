// The schedule list conversion of one run: reference data, then the list
// WorkDir\InputList\YSKElist.txt (in any of its forms, list_forms.h) line by
// line into FrqTable through ConvertList with the schedule line decoder, the
// lines whose transmitter cannot be placed written to
// WorkDir\InputList\YSKEMissingLocations.txt.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/line_fate.h"
#include "app/run_view.h"
#include "convert/convert_list.h"
#include "frqdb/db_writer.h"
#include "frqdb/frq_table.h"
#include "os/env.h"
#include "refdata/ref_tables.h"
#include "sked/list_banner.h"
#include "sked/schedule_line.h"
#include "sked/season_code.h"
#include "threads/ordered_work.h"

namespace zw {

/// The list under WorkDir, and the report of the lines whose transmitter
/// cannot be placed: the list entry's files, which the program's entry and
/// steps name too.
inline constexpr char kScheduleListFile[] = "\\InputList\\YSKElist.txt";
inline constexpr char kMissingLocationsFile[] = "\\InputList\\YSKEMissingLocations.txt";

/// Everything a conversion reads and fills.
struct SkedContext {
  Env& env;
  std::string installDir;  // the host's installation directory
  std::string workDir;     // installDir\Data\Skedwise
  SeasonCodes season;      // cut from the identifiers
  RefTables& ref;          // loaded by ConvertScheduleList
  FrqTable& frqTable;      // emptied, then filled
  RunView& view;           // progress 100..200 while the list is read
  /// Files that could not be read or written and were done without (a
  /// reference file, the report), each said in words.
  std::vector<std::string> warnings = {};
  LineSink* lines = nullptr;  // told the fate of every line, when given
  int workers;  // threads beside this one that build the records (0: this one alone)
  ThreadStarter& threads;  // the run's: where the workers' threads come from
  /// When given, the table builder writes the records that are final to
  /// it while the list is read on (a list in frequency order).
  DatabaseWriter* writeAhead = nullptr;
  /// When given, the missing-locations report of a parse that read the list
  /// whole is handed out here, written but not yet in place, for the run to
  /// commit once the database is written; otherwise the parse commits it.
  std::unique_ptr<OutputFile>* reportPending = nullptr;
  /// The day the list's digit 1 stands for (its banner): a Monday-first
  /// list's days are moved to the database's Sunday-first numbering.
  DayOne dayOne = DayOne::kNotSaid;
};

/// What a parse saw.
struct SkedCounts {
  // 64-bit: they grow with the list, which may pass 2 GiB.
  long long linesRead = 0;        // every line read, data or not (a long line counts per piece)
  long long dataLines = 0;        // lines that gave a record
  long long recordsInserted = 0;  // records the table took (two for a line across midnight)
  long long reportLines = 0;      // lines written to the missing-locations report
  std::string readError;          // set when the list could not be opened or read to its end
  bool reportCreated = false;     // the report file was written (or handed out, see reportPending)
};

/// The schedule list and its missing-locations report.
extern const ListEntry kScheduleList;

/// Empties frqTable and the report, then converts every data line of the
/// list, asking lookups for the reference data. A list that cannot be read
/// leaves the table empty and the previous report as it was, and says so in
/// readError.
SkedCounts ParseScheduleList(SkedContext& ctx, const ScheduleLookups& lookups);

/// The same against the loaded reference tables ctx.ref.
SkedCounts ParseScheduleList(SkedContext& ctx);

/// Loads the language and country lists, the WMO regions, the city list and
/// the ADM list into ctx.ref, then parses the list. Missing reference files
/// leave their tables empty; nothing stops the conversion.
SkedCounts ConvertScheduleList(SkedContext& ctx);

}  // namespace zw
