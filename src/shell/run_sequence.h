// The run sequence of every converter, the same for the dialog and the
// command line; only the view differs. The converter's run object does the
// steps of its own.
#pragma once

#include <optional>
#include <string>

#include "app/run_view.h"
#include "os/env.h"
#include "run/run_state.h"

namespace zw {

/// The most threads a run may be given (--threads says 64).
constexpr int kMaxThreads = 64;

/// The longest list address the run accepts.
constexpr size_t kListAddressMax = 255;

/// The threads of a run whose request does not say: one per processor of
/// the Env, at most 12.
int DefaultThreads(Env& env);

/// Reads the program's web addresses and the maker's page (section
/// "Addresses"), with their defaults.
WebAddresses ReadWebAddresses(Settings& settings, const ProgramTraits& t);

/// Start-up values: settings path, work directory, list address from the
/// settings file (or the default).
void PrepareRun(RunState& run, Settings& settings);

/// Host hand-off: posts the completion message when hostWindow is not 0.
bool NotifyHost(Env& env, const RunState& run, int recordCount, std::string* err);

/// The program's lock file and switch file in the installation directory:
/// "Skedwise.lock", "Skedwise.switch" beside "Skedwise.ini".
std::string LockPath(const RunState& run);
std::string SwitchPath(const RunState& run);

/// Takes the installation's lock: one run or restore of a program at a time
/// in one installation (the two programs do not share it). Null with *err:
/// "another run of skedwise is converting in DIR; nothing was changed" when
/// another has it, which is not waited for.
std::unique_ptr<FileLock> LockInstallation(Env& env, const RunState& run, std::string* err);

/// The start of a run or restore: takes the lock into ownLock unless
/// run.lock holds it, finishes the switch of a run that was killed among
/// its renames, and removes what earlier runs left. False, with result's
/// error and exit status, when the run cannot go on.
bool BeginRun(Env& env, RunState& run, std::unique_ptr<FileLock>& ownLock, RunResult& result);

/// Removes the temporary files that an earlier run of the program left
/// beside the files it replaces (a run stopped before its commit): names of
/// the program's own pattern only, "FrqData0C.bin.tmp..." and the like.
void RemoveLeftovers(Env& env, const RunState& run, RunResult& result);

/// The whole run after start-up: saves the list address, converts, writes the
/// database and tells the host.
RunResult ExecuteRun(RunState& run, const RunRequest& request, Settings& settings, RunView& view,
                     Env& env);

}  // namespace zw
