// Two runs of one program in one installation on the real disk, through
// the platform's own Env (flock, LockFileEx): one holds the installation,
// the other ends at once and changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <latch>
#include <map>
#include <string>
#include <thread>

#include "common/path.h"
#include "frqdb/db_writer.h"
#include "mwlist/test_lines.h"
#include "platform/default_env.h"
#include "shell/run_sequence.h"
#include "testing/test_util.h"
#include "mwlist/towerwise.h"

namespace zw {
namespace {

using testing::TempDir;

constexpr int kStations = 40;

// Every file under dir with its bytes.
std::map<std::string, std::string> Files(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[e.path().string()] = testing::ReadFile(e.path().string());
  return files;
}

// A Towerwise installation with a list of its own.
void Install(const TempDir& dir) {
  std::string list;
  for (int i = 0; i < kStations; ++i)
    list += testing::MwLine{.freq = std::to_string(531 + 9 * i), .lat = "50.0", .lon = "10.0"}.Text() + "\r\n";
  testing::WriteFile(dir.Sub("Data/Skedwise/InputList/MWList.txt"), list);
}

// One run as the command line makes it, once start lets it go.
RunResult RunIn(Env& env, const std::string& installDir, std::latch* start) {
  RunState run(kTowerwise);
  run.installDir = installDir;
  run.settingsPath = MakePath(installDir, kTowerwiseTraits.iniFileName);
  std::string err;
  EXPECT_TRUE(CurrentRunTime(env, &run.time, &err)) << err;
  std::unique_ptr<Settings> settings = env.OpenSettings(run.settingsPath);
  PrepareRun(run, *settings);
  RunRequest request;
  TowerwiseRunOf(run).poolFilterOn = false;
  NullRunView view;
  if (start != nullptr) start->arrive_and_wait();
  return ExecuteRun(run, request, *settings, view, env);
}

TEST(RunLock, ASecondRunEndsAtOnceAndChangesNothing) {
  std::unique_ptr<Env> env = platform::MakeDefaultEnv();
  TempDir dir;
  Install(dir);
  ASSERT_EQ(RunIn(*env, dir.path(), nullptr).exitCode, kExitDone);
  RunState holder(kTowerwise);
  holder.installDir = dir.path();
  std::string err;
  std::unique_ptr<FileLock> held = LockInstallation(*env, holder, &err);
  ASSERT_NE(held, nullptr) << err;
  const auto before = Files(dir.path());
  const RunResult second = RunIn(*env, dir.path(), nullptr);
  EXPECT_EQ(second.exitCode, kExitRunFailed);
  EXPECT_EQ(second.error, "another run of towerwise is converting in " + dir.path() + "; nothing was changed");
  EXPECT_TRUE(Files(dir.path()) == before);
  held.reset();
  EXPECT_EQ(RunIn(*env, dir.path(), nullptr).exitCode, kExitDone);
}

// Started together, again and again: each pair either ran one after the
// other or one of them was refused; the database is whole and nothing of
// either run is left behind.
TEST(RunLock, TwoRunsStartedTogether) {
  std::unique_ptr<Env> env = platform::MakeDefaultEnv();
  TempDir dir;
  Install(dir);
  const std::string database = MakePath(dir.path(), kTowerwiseTraits.dbFilePattern);
  const std::string refused = "another run of towerwise is converting in " + dir.path() + "; nothing was changed";
  int refusals = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::latch start(2);
    RunResult a, b;
    std::thread other([&] { b = RunIn(*env, dir.path(), &start); });
    a = RunIn(*env, dir.path(), &start);
    other.join();
    for (const RunResult* r : {&a, &b}) {
      if (r->exitCode == kExitRunFailed) {
        EXPECT_EQ(r->error, refused);
        ++refusals;
      } else {
        EXPECT_EQ(r->exitCode, kExitDone) << r->error;
      }
    }
    EXPECT_TRUE(a.exitCode == kExitDone || b.exitCode == kExitDone);
    const std::string bytes = testing::ReadFile(database);
    ASSERT_EQ(bytes.size(), (kStations + 1) * FrqRecord::kSize);
    FrqRecord header;
    std::memcpy(header.bytes(), bytes.data(), FrqRecord::kSize);
    EXPECT_TRUE(IsProgramHeader(kTowerwiseTraits, header));
    for (const auto& [path, content] : Files(dir.path())) {
      EXPECT_EQ(path.find(".tmp"), std::string::npos) << path;
      EXPECT_EQ(path.find(".switch"), std::string::npos) << path;
    }
  }
  RecordProperty("refusals", refusals);
}

}  // namespace
}  // namespace zw
