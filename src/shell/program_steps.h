// The steps of each program's run that lie between saving the list address
// and writing the database. Each fills run.frqTable (Skedwise) or
// run.parsedRecords (Towerwise) and adds its counts and warnings to the
// result. False ends the run: result.error says why, and it is on the
// status line; nothing has been written.
#pragma once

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

}  // namespace zw
