// The steps of each program's run that lie between saving the list address
// and writing the database, and the shell's table of them per program. Each
// step fills run.frqTable and adds its counts and warnings to the result.
// False ends the run: result.error says why, and it is on the status line;
// nothing has been written.
#pragma once

#include <span>

#include "common/env.h"
#include "common/run_view.h"
#include "frqdb/db_writer.h"
#include "shell/run_sequence.h"
#include "shell/run_state.h"

namespace zw {

/// The run's error for a list that could not be read (readError) or that
/// holds no station line (readError empty).
std::string ListFailure(const std::string& listPath, const std::string& readError);

/// Skedwise: fetches the list into WorkDir\InputList\YSKElist.txt.
bool SkedwiseDownloadStep(Env& env, RunState& run, const RunRequest& request, RunView& view,
                          RunResult& result);

/// Skedwise: season codes, reference data and the schedule list parser,
/// which lets database write the records ahead that are final.
bool SkedwiseConvertStep(Env& env, RunState& run, RunView& view, RunResult& result, DatabaseWriter& database);

/// Towerwise: pool (when the filter is on), reference data and the MW list parser.
bool TowerwiseConvertStep(Env& env, RunState& run, RunView& view, RunResult& result);

/// The choices that a program's own command-line options make.
struct CliChoices {
  bool download = true;
  bool currentSeason = false;
  bool poolFilterOn = true;
};

/// A command-line option of one program: its name, its lines of the help
/// text, and the choice it sets to value.
struct CliOption {
  const char* name;
  const char* help;
  bool CliChoices::*choice;
  bool value;
};

/// What the shell does for one program: the steps of a run and the options
/// of the command line.
struct ProgramSteps {
  const ProgramTraits* program;
  /// Fetches the list; nullptr: the list is already in the input folder.
  bool (*download)(Env& env, RunState& run, const RunRequest& request, RunView& view, RunResult& result);
  /// Reference data and the list parser, filling run.frqTable.
  bool (*convert)(Env& env, RunState& run, RunView& view, RunResult& result, DatabaseWriter& database);
  /// The command line's options of this program, in the order of the help.
  std::span<const CliOption> cliOptions;
  /// The list address names a season: a list whose season has ended is
  /// warned of, and --current-season can put the current one in.
  bool seasonInAddress;
};

/// The shell's entry of the program t.
const ProgramSteps& StepsFor(const ProgramTraits& t);

}  // namespace zw
