// Skedwise, the shortwave schedule list's converter: its entry, and its run,
// which fetches the list, converts it and puts the downloaded list and the
// missing-locations report in place with the database.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "os/env.h"
#include "run/converter.h"
#include "run/file_switch.h"
#include "run/run_state.h"
#include "sked/list_facts.h"
#include "sked/list_forms.h"
#include "sked/season_code.h"

namespace zw {

extern const ProgramTraits kSkedwiseTraits;
extern const Converter kSkedwise;

/// The schedule list's default address (a season's list) and the list
/// publisher's news page, which the databases' header names.
inline constexpr WebAddress kScheduleListAddress{"ScheduleList", "http://www.yske.example/ndxc/is/bib12.txt"};
inline constexpr WebAddress kNewsPageAddress{"NewsPage", "http://www.yske.example/ndxc/news.htm"};

/// The largest download limits the settings file and the command line take.
constexpr int kMaxDownloadSeconds = 86400;
/// A downloaded list is no larger than a list in a row form may be, which
/// is read whole.
constexpr int kMaxBodyMiB = kRowFormListMaxMiB;

class SkedwiseRun : public ConverterRun {
 public:
  /// --no-download, --current-season, --download-anyway, --timeout.
  void AddOptions(RunRequest& request, std::vector<CommandLineOption>& options) override;
  /// With --current-season the list address takes the current season's
  /// code; otherwise a list whose season has ended is worth a warning.
  bool BeforeCliRun(const RunState& run, RunRequest& request, std::vector<std::string>& warnings,
                    std::string* error) override;
  /// A list whose season has ended.
  std::string StartNote(const RunState& run, int64_t now) override;

  /// Fetches the list for WorkDir\InputList\YSKElist.txt. The body stays in
  /// pendingList until AddToSwitch: a run that fails later keeps the
  /// previous list. Limits: timeoutSeconds, else TimeoutSeconds and
  /// MaxBodyMiB in the settings file's section "Download".
  bool Download(Env& env, RunState& run, const RunRequest& request, RunView& view, RunResult& result) override;
  /// Season codes, reference data and the schedule list parser, which lets
  /// database write the records ahead that are final.
  bool Convert(Env& env, RunState& run, const RunRequest& request, RunView& view, RunResult& result,
               DatabaseWriter& database) override;
  /// Once the database is written: the downloaded list joins the switch
  /// that puts the database in place, to take the list file's place after
  /// it, and what is known of the list converted follows it; then the
  /// report.
  void AddToSwitch(Env& env, RunState& run, FileSwitch& files, RunResult& result) override;
  /// What the restored list says of itself, without download facts.
  void AddRestoredList(Env& env, const RunState& run, const std::string& listNow, FileSwitch& files,
                       RunResult& result) override;
  void Drop() override;

  /// download: the list is fetched and replaces the one in place.
  bool ReplacesList() const override;

  /// The downloaded list joins files (false, with a warning, when it could
  /// not), and what is known of it follows.
  bool AddDownloadedList(Env& env, RunState& run, FileSwitch& files, RunResult& result);

  bool download = true;         // false: --no-download (the dialog always downloads)
  bool downloadAnyway = false;  // --download-anyway: fetched whole, without asking whether it changed
  int timeoutSeconds = 0;       // --timeout: the download's time limit; 0: the settings file's, else 600
  bool currentSeason = false;  // --current-season
  SeasonCodes season;          // from the list address, e.g. "b12" / "B12"
  /// The missing-locations report, written but put in place only once the
  /// database is.
  std::unique_ptr<OutputFile> missingLocations;
  long long missingLocationLines = 0;  // the report's lines
  /// The downloaded list, finished but not yet in the list file's place
  /// (dropped, with its temporary file, when the run fails).
  std::unique_ptr<OutputFile> pendingList;
  /// The address the list was fetched from (the season before listUrl's
  /// when that was not there yet); empty: listUrl.
  std::string fetchedUrl;
  /// What is known of the list converted, written beside it once it is in
  /// place.
  std::optional<ListFacts> listFacts;
};

/// What frqdb says of the schedule database at path: its two lines
/// ("schedule database of 05.Dec.2013, 3 days old" and "list season B13,
/// downloaded ..."), from what the run kept beside the list, and the warning
/// of a season that has ended.
DatabaseNote ScheduleDatabaseNote(Env& env, const std::string& path, int64_t created);

/// The summary's line on the missing-locations report at path: its lines,
/// repeats of them the repeats of an earlier record.
std::string MissingLocationsNote(long long lines, long long repeats, const std::string& path);

/// The Skedwise run of run (whose converter is kSkedwise).
SkedwiseRun& SkedwiseRunOf(RunState& run);

}  // namespace zw
