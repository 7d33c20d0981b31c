// Tests of whole runs: the run set up over an Env as main sets it up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/path.h"
#include "frqdb/run_time.h"
#include "os/env.h"
#include "shell/run_sequence.h"

namespace zw::testing {

/// Fills run as main does (host window, installation, settings file, the
/// run's clock, the addresses) and returns its settings.
inline std::unique_ptr<Settings> PrepareAsMain(RunState& run, Env& env, uint32_t hostWindow) {
  run.hostWindow = hostWindow;
  run.installDir = env.FindInstallDir();
  run.settingsPath = MakePath(run.installDir, run.traits->iniFileName);
  std::string timeError;
  EXPECT_TRUE(CurrentRunTime(env, &run.time, &timeError)) << timeError;
  std::unique_ptr<Settings> settings = env.OpenSettings(run.settingsPath);
  PrepareRun(run, *settings);
  return settings;
}

/// Takes the program's own command-line option --name into run as the
/// command line takes it (a switch: value empty); false when the program has
/// no option of that name or refuses the value.
inline bool TakeOwnOption(RunState& run, RunRequest& request, const std::string& name,
                          const std::string& value = "") {
  std::vector<CommandLineOption> options;
  run.own->AddOptions(request, options);
  for (const CommandLineOption& o : options) {
    std::string err;
    if (o.name == name) return o.take(value, &err);
  }
  return false;
}

}  // namespace zw::testing
