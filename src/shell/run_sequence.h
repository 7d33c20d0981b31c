// The run sequence of both converters, the same for the dialog and the
// command line; only the view differs.
#pragma once

#include <string>

#include "common/file_system.h"
#include "common/run_view.h"
#include "common/settings.h"
#include "shell/run_state.h"

namespace zw {

/// The longest list address the run accepts.
constexpr size_t kListAddressMax = 255;

struct RunRequest {
  std::string url;         // empty: the address in the settings file, else the default
  bool download = true;    // Skedwise
  bool poolFilter = true;  // Towerwise
  bool keepLineTexts = false;  // keep the lines that gave no record (line report)
};

/// Reads the configurable web addresses (section "Addresses") with defaults.
WebAddresses ReadWebAddresses(Settings& settings);

/// Start-up values: settings path, work directory, list address from the
/// settings file (or the default).
void PrepareRun(RunState& run, Settings& settings);

/// Host hand-off: posts the completion message when hostWindow is not 0.
bool NotifyHost(const RunState& run, int recordCount, std::string* err);

/// The whole run after start-up: saves the list address, converts, writes the
/// database and tells the host.
RunResult ExecuteRun(RunState& run, const RunRequest& request, Settings& settings, RunView& view,
                     FileSystem& fs);

}  // namespace zw
