// Whole runs of both programs on the sample installation, in memory, stopped
// at the Nth thing they show (N = 1, 2, ... until a run ends before it): the
// download, the pauses, the reading of the lists and the steps between all
// look for the stop. Every stopped run fails with the same words and leaves
// the installation as it was: the old database, list, report and settings,
// no temporary file, and the host not told; a download stops at once.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "common/path.h"
#include "shell/test_run.h"
#include "shell/run_sequence.h"
#include "testing/mem_env.h"
#include "testing/test_util.h"
#include "sked/skedwise.h"
#include "mwlist/towerwise.h"
#include "registry/converters.h"

namespace zw {
namespace {

using testing::MemEnv;

const std::string kDownloadStep = "download YSKE's Frq-List File \"YSKElist.txt\"";

const std::string kOldDatabase = "the previous database";

// Asks for a stop at its nth showing and keeps the step text shown before it.
class StopAtView : public RunView {
 public:
  explicit StopAtView(int n) : n_(n) {}
  void SetStatusLine(std::string_view text) override {
    if (!stop_.load()) line_ = text;
    Shown();
  }
  void ShowStatusText(std::string_view) override { Shown(); }
  void SetProgress(int) override { Shown(); }
  bool StopRequested() override { return stop_.load(); }

  bool met() const { return stop_.load(); }
  /// The step under way when the stop was asked for.
  const std::string& stepAtStop() const { return line_; }
  /// What the run showed after the stop.
  int shownAfterStop() const { return shown_.load() - n_; }

 private:
  void Shown() {
    if (++shown_ == n_) stop_.store(true);
  }
  int n_;
  std::atomic<int> shown_{0};
  std::atomic<bool> stop_{false};
  std::string line_;
};

RunResult RunOnce(const ProgramTraits& traits, Env& env, RunView& view) {
  RunState run(ConverterOf(traits));
  std::unique_ptr<Settings> settings = testing::PrepareAsMain(run, env, 0x42);
  return ExecuteRun(run, RunRequest{}, *settings, view, env);
}

class RunStop : public ::testing::TestWithParam<const ProgramTraits*> {
 protected:
  void SetUp() override {
    const ProgramTraits& t = *GetParam();
    testing::CopyTree(ZW_SAMPLE_INSTALL_DIR, start_, start_.root());
    list_ = start_.Sub("Data/Skedwise/InputList/YSKElist.txt");
    const std::string installed = start_.ReadFile(list_);
    ASSERT_FALSE(installed.empty());
    start_.pages[url_] = {200, installed};
    // The state a run starts from: the settings of a run of this address;
    // then an old database and report.
    NullRunView none;
    RunResult r = RunOnce(t, start_, none);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    start_.hostMessages.clear();
    database_ = MakePath(start_.root(), t.dbFilePattern);
    start_.WriteFile(database_, kOldDatabase);
    // A parse that ran to its end would write a report unlike this one.
    report_ = start_.Sub("Data/Skedwise/InputList/YSKEMissingLocations.txt");
    start_.WriteFile(report_, "the previous report\r\n");
    // The server now has a newer list, some stations shorter, so that a
    // download that went through shows.
    served_ = installed.substr(0, installed.rfind('\n', installed.size() - 2) + 1);
    start_.pages[url_] = {200, served_};
  }

  MemEnv start_;
  std::string url_ = kScheduleListAddress.byDefault;
  std::string list_, served_, database_, report_;
};

TEST_P(RunStop, AStopAnywhereBeforeTheDatabaseIsReplacedKeepsEverything) {
  int n = 1;
  for (;; ++n) {
    ASSERT_LT(n, 5000) << "the sweep does not end";
    MemEnv env = start_;
    StopAtView view(n);
    RunResult r = RunOnce(*GetParam(), env, view);
    if (!view.met()) {
      // Past the run's last showing: the run went through.
      EXPECT_EQ(r.exitCode, kExitDone) << r.error;
      EXPECT_NE(env.ReadFile(database_), kOldDatabase);
      EXPECT_EQ(env.hostMessages.size(), 1u);
      if (GetParam() == &kSkedwiseTraits) {
        EXPECT_TRUE(env.ReadFile(list_) == served_);
      }
      break;
    }
    SCOPED_TRACE("stopped at showing " + std::to_string(n) + " during \"" + view.stepAtStop() + "\"");
    EXPECT_EQ(r.exitCode, kExitRunFailed);
    EXPECT_EQ(r.error, kRunStoppedText);
    EXPECT_TRUE(env.hostMessages.empty());
    for (const auto& [path, bytes] : env.files())
      EXPECT_EQ(path.find(".tmp"), std::string::npos) << "left behind: " << path;
    EXPECT_EQ(env.files().size(), start_.files().size());
    for (const auto& [path, bytes] : start_.files())
      EXPECT_TRUE(env.ReadFile(path) == bytes) << path << " changed";
    // The rest of the request's set-up at most, and the two failure texts:
    // no further piece of the body.
    if (view.stepAtStop() == kDownloadStep) {
      EXPECT_LE(view.shownAfterStop(), 8);
    }
  }
  RecordProperty("showings", n);
  EXPECT_GT(n, 20);
}

// A server that stays busy: a stop ends the download at once, without the
// further attempts and pauses.
TEST(RunStopDownload, AStopEndsTheRetries) {
  MemEnv env;
  env.WriteFile(env.Sub("Data/FrqData0C.bin"), kOldDatabase);
  env.pages[kScheduleListAddress.byDefault] = {503, "busy"};
  for (int stopAt : {0, 1}) {
    SCOPED_TRACE(stopAt);
    env.pauses.clear();
    StopAtView view(stopAt);  // 0: never
    RunResult r = RunOnce(kSkedwiseTraits, env, view);
    EXPECT_EQ(r.exitCode, kExitRunFailed);
    if (stopAt == 0) {
      EXPECT_GT(env.pauses.size(), 10u);  // the busy replies are waited out
      continue;
    }
    EXPECT_EQ(r.error, kRunStoppedText);
    EXPECT_TRUE(env.pauses.empty());
    EXPECT_EQ(env.ReadFile(env.Sub("Data/FrqData0C.bin")), kOldDatabase);
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, RunStop, ::testing::Values(&kSkedwiseTraits, &kTowerwiseTraits),
                         [](const auto& info) { return std::string(info.param->displayName); });

}  // namespace
}  // namespace zw
