// Whole runs of both programs on the sample installation, in memory, run
// again and again with operation N failing (N = 1, 2, ... until a run no
// longer meets its fault), and again with the disk filling up at growing
// sizes. Whatever fails, the run either succeeds with the same database as
// a run without faults, or fails and says so, keeping the old database, list
// and settings byte for byte; no temporary file is left, and the host hears
// only of a database that was written.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/path.h"
#include "shell/run_sequence.h"
#include "testing/fault_env.h"
#include "testing/mem_env.h"
#include "testing/test_util.h"

namespace zw {
namespace {

using testing::FaultEnv;
using testing::MemEnv;

constexpr uint32_t kHost = 0x42;
const std::string kOldDatabase = "the previous database";

// One run as main makes it, over env.
RunResult RunOnce(const ProgramTraits& traits, Env& env) {
  RunState run(traits);
  run.hostWindow = kHost;
  run.installDir = env.FindInstallDir();
  run.settingsPath = MakePath(run.installDir, traits.iniFileName);
  std::string timeError;
  EXPECT_TRUE(CurrentRunTime(env, &run.time, &timeError)) << timeError;
  std::unique_ptr<Settings> settings = env.OpenSettings(run.settingsPath);
  PrepareRun(run, *settings);
  NullRunView view;
  return ExecuteRun(run, RunRequest{}, *settings, view, env);
}

class FaultSweep : public ::testing::TestWithParam<const ProgramTraits*> {
 protected:
  void SetUp() override {
    const ProgramTraits& t = *GetParam();
    testing::CopyTree(ZW_SAMPLE_INSTALL_DIR, start_, start_.root());
    const std::string list = start_.ReadFile(start_.Sub("Data/Skedwise/InputList/YSKElist.txt"));
    ASSERT_FALSE(list.empty());
    // The server sends the list that is already there, so that a list
    // replaced by a complete download is the same bytes as the old one.
    start_.pages[WebAddresses().scheduleListUrl] = {200, list};
    database_ = MakePath(start_.root(), t.dbFilePattern);

    // A run without faults: its database is what every successful run must
    // write; its settings file and report are the state each run starts from.
    MemEnv clean = start_;
    RunResult r = RunOnce(t, clean);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    ASSERT_TRUE(r.warnings.empty()) << r.warnings[0];
    ASSERT_GT(r.recordsWritten, 20);
    expected_ = clean.ReadFile(database_);
    start_ = clean;
    start_.hostMessages.clear();
    start_.WriteFile(database_, kOldDatabase);
  }

  // Checks one run that met a fault (or a full disk).
  void CheckRun(const RunResult& r, const MemEnv& env, const std::string& what) {
    SCOPED_TRACE(what);
    for (const auto& [path, bytes] : env.files())
      EXPECT_EQ(path.find(".tmp"), std::string::npos) << "left behind: " << path;
    if (r.exitCode == kExitRunFailed) {
      EXPECT_FALSE(r.error.empty());
      EXPECT_TRUE(env.hostMessages.empty()) << "the host was told of a failed run";
      // Everything is as it was before the run.
      EXPECT_TRUE(env.files() == start_.files()) << "a file changed";
      return;
    }
    ASSERT_TRUE(r.exitCode == kExitDone || r.exitCode == kExitHostNotTold) << r.exitCode;
    if (r.warnings.empty()) {
      EXPECT_TRUE(env.ReadFile(database_) == expected_) << "a run without warnings writes the same database";
      EXPECT_EQ(env.ReadFile(r.keptDatabasePath), kOldDatabase) << "and keeps the one it replaced";
    } else {
      // A reference file, the report or the settings could not be used; the
      // warning names the file.
      for (const std::string& w : r.warnings) EXPECT_NE(w.find(env.root()), std::string::npos) << w;
      EXPECT_NE(env.ReadFile(database_), kOldDatabase);
    }
    if (r.exitCode == kExitDone) {
      EXPECT_EQ(env.hostMessages.size(), 1u);
    } else {
      EXPECT_TRUE(env.hostMessages.empty());
      EXPECT_NE(r.error.find("host"), std::string::npos) << r.error;
    }
    for (const auto& [path, bytes] : start_.files()) {
      if (path == database_ || path.find("YSKEMissingLocations") != std::string::npos) continue;
      EXPECT_TRUE(env.ReadFile(path) == bytes) << path << " changed";
    }
  }

  MemEnv start_;
  std::string database_;
  std::string expected_;
};

TEST_P(FaultSweep, EveryOperationFailingInTurn) {
  // A run without a fault meets every kind of operation that the sweep fails.
  {
    MemEnv mem = start_;
    FaultEnv env(mem);
    ASSERT_EQ(RunOnce(*GetParam(), env).exitCode, 0);
    for (testing::Op kind : {testing::Op::kOpen, testing::Op::kRead, testing::Op::kCreate, testing::Op::kWrite,
                             testing::Op::kCommit, testing::Op::kNotify})
      EXPECT_GT(env.count(kind), 0) << static_cast<int>(kind);
    if (GetParam()->program == Program::kSkedwise) {
      EXPECT_GT(env.count(testing::Op::kHttp), 0);
      EXPECT_GT(env.count(testing::Op::kFolder), 0);
    }
  }
  int n = 1;
  std::map<std::string, int> outcomes;
  for (;; ++n) {
    ASSERT_LT(n, 5000) << "the sweep does not end";
    MemEnv mem = start_;
    FaultEnv env(mem);
    env.FailNth(n);
    RunResult r = RunOnce(*GetParam(), env);
    if (!env.faultMet()) {
      EXPECT_EQ(r.exitCode, 0) << r.error;
      EXPECT_TRUE(mem.ReadFile(database_) == expected_);
      break;
    }
    CheckRun(r, mem, "operation " + std::to_string(n) + ": " + env.fault());
    ++outcomes[r.exitCode != kExitDone ? "failed" : r.warnings.empty() ? "unharmed" : "warned"];
  }
  // The sweep went through the whole run: failures, warnings and faults that
  // a retry or a fresh read overcame.
  RecordProperty("operations", n);
  EXPECT_GT(outcomes["failed"], 0);
  EXPECT_GT(outcomes["warned"], 0);
  for (const auto& [outcome, count] : outcomes) RecordProperty(outcome, count);
}

TEST_P(FaultSweep, DiskFillingUp) {
  for (uint64_t space = 0;; space += 4096) {
    ASSERT_LT(space, 1u << 24);
    MemEnv mem = start_;
    FaultEnv env(mem);
    env.DiskFull(space);
    RunResult r = RunOnce(*GetParam(), env);
    if (!env.faultMet()) {
      EXPECT_EQ(r.exitCode, 0) << r.error;
      EXPECT_TRUE(mem.ReadFile(database_) == expected_);
      break;
    }
    CheckRun(r, mem, std::to_string(space) + " bytes free");
    if (r.exitCode == kExitRunFailed) {
      EXPECT_NE(r.error.find("No space left on device"), std::string::npos) << r.error;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, FaultSweep,
                         ::testing::Values(&kSkedwiseTraits, &kTowerwiseTraits),
                         [](const auto& info) { return std::string(info.param->displayName); });

}  // namespace
}  // namespace zw
