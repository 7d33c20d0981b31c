// The steps of each program's run that lie between saving the list address
// and writing the database. Each fills run.frqTable (Skedwise) or
// run.parsedRecords (Towerwise) and adds its counts to the result.
#pragma once

#include "common/run_view.h"
#include "shell/run_sequence.h"
#include "shell/run_state.h"

namespace zw {

/// Skedwise: fetches the list into WorkDir\InputList\YSKElist.txt. False ends
/// the run (result.error says why); nothing is converted.
bool SkedwiseDownloadStep(RunState& run, const RunRequest& request, RunView& view, RunResult& result);

/// Skedwise: season codes, reference data and the schedule list parser.
void SkedwiseConvertStep(RunState& run, RunView& view, RunResult& result);

/// Towerwise: pool (when the filter is on), reference data and the MW list parser.
void TowerwiseConvertStep(RunState& run, RunView& view, RunResult& result);

}  // namespace zw
