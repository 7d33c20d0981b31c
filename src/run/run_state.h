// One run of a converter: the request, the values that start-up finds and
// the tables that the steps fill, handed to each step in turn, and what the
// run says at its end. What every converter's run has is here; what one
// converter keeps of its own is in the run object its entry starts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/line_fate.h"
#include "app/program.h"
#include "frqdb/frq_table.h"
#include "frqdb/run_time.h"
#include "os/env.h"
#include "refdata/ref_tables.h"
#include "os/thread_starter.h"
#include "run/converter.h"

namespace zw {

constexpr uint32_t kCompletionMessage = 8556;  // 0x216C
constexpr uint32_t kCompletionWParam = 13;

/// Exit statuses of both programs.
constexpr int kExitDone = 0;
constexpr int kExitRunFailed = 1;     // the previous database is kept
constexpr int kExitWrongArguments = 2;
constexpr int kExitHostNotTold = 3;   // the database was written

struct RunRequest {
  std::string url;         // empty: the address in the settings file, else the default
  bool keepLineTexts = false;  // keep the lines that gave no record (line report)
  /// Threads the conversion uses, the calling one among them (1: it alone):
  /// no part of the run starts more than threads - 1 beside it, each
  /// through the Env. None: DefaultThreads(env).
  std::optional<int> threads;
};

struct RunState {
  explicit RunState(const Converter& c) : converter(&c), traits(c.traits), own(c.startRun()) {}

  const Converter* converter;
  const ProgramTraits* traits;
  WebAddresses web;
  std::string installDir;    // the host's installation directory
  std::string settingsPath;  // installDir + the program's ini file
  std::string workDir;       // installDir + \Data\Skedwise
  uint32_t hostWindow = 0;
  uintptr_t mainWindow = 0;  // the dialog's window (owner of a dial-up request), 0 for none
  RunTime time;
  std::string listUrl;
  int threads = 1;           // the conversion's, the calling one among them: the request's
  /// Where every thread of the run comes from, at most threads - 1 of them
  /// running at once: set by ExecuteRun for the length of the run.
  ThreadStarter* threadStarter = nullptr;
  /// Work for the converter to do beside loading its reference data (see
  /// ConvertContext::besideLoading): set by ExecuteRun for the length of
  /// the run, when it has any.
  std::function<void()> besideLoading;

  RefTables ref;

  FrqTable frqTable;
  /// The installation's lock, when the one who started the run took it
  /// before the run (the command line, from its first file on); else the
  /// run takes it for its own length.
  std::unique_ptr<FileLock> lock;
  /// The converter's own run: its state and its steps.
  std::unique_ptr<ConverterRun> own;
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
  int recordsWithoutPosition = 0;  // of those written
  std::vector<SummaryItem> counts;  // further counts of the conversion

  // What the summary names: the files written and the fate of every line.
  std::string settingsPath;  // set when the list address was saved there
  std::string listAddress;   // the address saved
  std::string listPath;      // the list read (empty: no conversion ran)
  bool listDownloaded = false;
  LineTally lines;
  /// What the converter says of the list, a summary line each (e.g. its
  /// season), after the fates of its lines.
  std::vector<std::string> listNotes;
  /// The converter's own files that the run put in place with the database,
  /// a summary line each, after the counts: what each holds, and where.
  std::vector<std::string> filesNotes;

  // The previous generation in WorkDir\Previous: the copies this run kept
  // there, or (--restore-previous) restored from there.
  std::string keptDatabasePath;
  long long keptRecords = 0;  // the records of the database kept
  std::string keptListPath;
  std::string restoredListPath;  // --restore-previous: the list put back
  std::string shrinkWarning;     // the new database holds less than half the records of the old

  /// Set by a Download that finds nothing to convert, why ("the list is
  /// unchanged since ..."): the database in place stays (recordsWritten:
  /// its records).
  std::string databaseStays;
};

/// The run's error for a list that could not be read (readError) or that
/// holds no station line (readError empty).
std::string ListFailure(const std::string& listPath, const std::string& readError);

/// The run's error for an exception that ended the conversion, what() its text.
std::string ConversionFailure(const std::string& what);

}  // namespace zw
