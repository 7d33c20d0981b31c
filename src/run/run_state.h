// One run of a converter: the values that start-up finds and the tables that
// the steps fill, handed to each step in turn.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/line_fate.h"
#include "app/program.h"
#include "frqdb/frq_table.h"
#include "frqdb/run_time.h"
#include "mwlist/frq_pool.h"
#include "os/env.h"
#include "refdata/ref_tables.h"
#include "sked/list_facts.h"
#include "sked/season_code.h"
#include "threads/thread_start.h"

namespace zw {

constexpr uint32_t kCompletionMessage = 8556;  // 0x216C
constexpr uint32_t kCompletionWParam = 13;

/// Exit statuses of both programs.
constexpr int kExitDone = 0;
constexpr int kExitRunFailed = 1;     // the previous database is kept
constexpr int kExitWrongArguments = 2;
constexpr int kExitHostNotTold = 3;   // the database was written

struct RunState {
  explicit RunState(const ProgramTraits& t) : traits(&t) {}

  const ProgramTraits* traits;
  WebAddresses web;
  std::string installDir;    // the host's installation directory
  std::string settingsPath;  // installDir + the program's ini file
  std::string workDir;       // installDir + \Data\Skedwise
  uint32_t hostWindow = 0;
  uintptr_t mainWindow = 0;  // the dialog's window (owner of a dial-up request), 0 for none
  RunTime time;
  std::string listUrl;
  SeasonCodes season;        // Skedwise: from the list address, e.g. "b12" / "B12"
  bool poolFilterOn = true;  // Towerwise
  int threads = 1;           // the conversion's, the calling one among them: the request's
  /// Where every thread of the run comes from, at most threads - 1 of them
  /// running at once: set by ExecuteRun for the length of the run.
  ThreadStarter* threadStarter = nullptr;

  RefTables ref;
  FrqPool pool;  // Towerwise: the host's pool, loaded when poolFilterOn

  FrqTable frqTable;
  /// Skedwise: the missing-locations report, written but put in place only
  /// once the database is.
  std::unique_ptr<OutputFile> missingLocations;
  /// Skedwise: the downloaded list, finished but not yet in the list file's
  /// place (dropped, with its temporary file, when the run fails).
  std::unique_ptr<OutputFile> pendingList;
  /// Skedwise: the address the list was fetched from (the season before
  /// listUrl's when that was not there yet); empty: listUrl.
  std::string fetchedUrl;
  /// Skedwise: what is known of the list converted, written beside it once
  /// it is in place.
  std::optional<ListFacts> listFacts;
  /// The installation's lock, when the one who started the run took it
  /// before the run (the command line, from its first file on); else the
  /// run takes it for its own length.
  std::unique_ptr<FileLock> lock;
};

/// A counted item of the run's summary, e.g. {"records written", 12}.
struct SummaryItem {
  std::string label;
  long long value;
};

struct RunResult {
  int exitCode = kExitDone;
  std::string error;         // what went wrong, for the user
  std::vector<std::string> warnings;  // what the run did without, for the user
  std::string databasePath;
  int recordsWritten = 0;
  std::vector<SummaryItem> counts;  // further counts of the conversion

  // What the summary names: the files written and the fate of every line.
  std::string settingsPath;  // set when the list address was saved there
  std::string listAddress;   // the address saved
  std::string listPath;      // the list read (empty: no conversion ran)
  bool listDownloaded = false;
  std::string missingLocationsPath;  // Skedwise: set when the report was written
  long long missingLocations = 0;    // its lines
  LineTally lines;

  // The previous generation in WorkDir\Previous: the copies this run kept
  // there, or (--restore-previous) restored from there.
  std::string keptDatabasePath;
  long long keptRecords = 0;  // the records of the database kept
  std::string keptListPath;
  std::string restoredListPath;  // --restore-previous: the list put back
  std::string shrinkWarning;     // the new database holds less than half the records of the old

  /// Skedwise: the list's season and day numbering, as its banner says them.
  std::string listSeasonText;
  /// Skedwise: the server said the list has not changed since this date;
  /// nothing was converted and the database stays (recordsWritten: its records).
  std::string unchangedSince;
};

}  // namespace zw
