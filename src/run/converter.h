// The steps of each program's run that lie between saving the list address
// and writing the database, and the shell's table of them per program. Each
// step fills run.frqTable and adds its counts and warnings to the result.
// False ends the run: result.error says why, and it is on the status line;
// nothing has been written.
#pragma once

#include <vector>

#include "app/run_view.h"
#include "frqdb/db_writer.h"
#include "os/env.h"
#include "shell/command_line.h"
#include "shell/file_switch.h"
#include "shell/run_sequence.h"
#include "shell/run_state.h"
#include "sked/list_forms.h"

namespace zw {

/// The run's error for a list that could not be read (readError) or that
/// holds no station line (readError empty).
std::string ListFailure(const std::string& listPath, const std::string& readError);

/// The run's error for an exception that ended the conversion, what() its text.
std::string ConversionFailure(const std::string& what);

/// The largest download limits the settings file and the command line take.
constexpr int kMaxDownloadSeconds = 86400;
/// A downloaded list is no larger than a list in a row form may be, which
/// is read whole.
constexpr int kMaxBodyMiB = kRowFormListMaxMiB;

/// Skedwise: fetches the list for WorkDir\InputList\YSKElist.txt. The body
/// stays in run.pendingList until AddDownloadedList: a run that fails
/// later keeps the previous list. Limits: request.timeoutSeconds, else
/// TimeoutSeconds and MaxBodyMiB in the settings file's section "Download".
bool SkedwiseDownloadStep(Env& env, RunState& run, const RunRequest& request, RunView& view,
                          RunResult& result);

/// Skedwise, once the database is written: the downloaded list joins the
/// switch that puts the database in place, to take the list file's place
/// after it, and what is known of the list converted follows it. False
/// (with a warning) when the list could not join.
bool AddDownloadedList(Env& env, RunState& run, FileSwitch& files, RunResult& result);

/// Skedwise: season codes, reference data and the schedule list parser,
/// which lets database write the records ahead that are final.
bool SkedwiseConvertStep(Env& env, RunState& run, RunView& view, RunResult& result, DatabaseWriter& database);

/// Towerwise: pool (when the filter is on), reference data and the MW list parser.
bool TowerwiseConvertStep(Env& env, RunState& run, RunView& view, RunResult& result, DatabaseWriter& database);

/// What a program's own command-line options set: the run's request, and
/// whether the current season goes into the list address.
struct CliChoices {
  RunRequest& request;
  bool currentSeason = false;
};

/// What the shell does for one program: the steps of a run and the options
/// of the command line.
struct ProgramSteps {
  const ProgramTraits* program;
  /// Fetches the list; nullptr: the list is already in the input folder.
  bool (*download)(Env& env, RunState& run, const RunRequest& request, RunView& view, RunResult& result);
  /// Reference data and the list parser, filling run.frqTable.
  bool (*convert)(Env& env, RunState& run, RunView& view, RunResult& result, DatabaseWriter& database);
  /// Adds the command line's options of this program, in the order of the
  /// help, to options; their take functions set choices.
  void (*addCliOptions)(CliChoices& choices, std::vector<CommandLineOption>& options);
  /// The list address names a season: a list whose season has ended is
  /// warned of, and --current-season can put the current one in.
  bool seasonInAddress;
};

/// The shell's entry of the program t.
const ProgramSteps& StepsFor(const ProgramTraits& t);

}  // namespace zw
