#include "shell/test_run.h"
#include "shell/previous_generation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/path.h"
#include "mwlist/test_lines.h"
#include "shell/run_sequence.h"
#include "shell/summary.h"
#include "sked/test_lines.h"
#include "testing/mem_env.h"

namespace zw {
namespace {

using testing::MemEnv;

constexpr uint32_t kHost = 0x42;

// A run of program t over env as main makes it (Skedwise downloads the
// list), or with restore a --restore-previous.
RunResult RunProgram(const ProgramTraits& t, MemEnv& env, bool restore = false, bool download = true) {
  RunState run(t);
  std::unique_ptr<Settings> settings = testing::PrepareAsMain(run, env, kHost);
  if (restore) return RestorePrevious(env, run);
  NullRunView view;
  RunRequest request;
  request.download = download;
  return ExecuteRun(run, request, *settings, view, env);
}

// A list of n stations of program t, each on its own frequency.
std::string List(const ProgramTraits& t, int n) {
  std::string list;
  for (int i = 0; i < n; ++i) {
    const std::string khz = std::to_string(6005 + 5 * i);
    if (t.program == Program::kSkedwise)
      list += testing::TypicalLine().Khz(khz).str() + "\r\n";
    else
      list += testing::MwLine{.freq = khz, .lat = "50.0", .lon = "10.0"}.Text() + "\r\n";
  }
  return list;
}

// The list a run of program t converts: Skedwise's comes from the server.
void Offer(const ProgramTraits& t, MemEnv& env, const std::string& list) {
  if (t.program == Program::kSkedwise)
    env.pages[WebAddresses().scheduleListUrl] = {200, list};
  else
    env.WriteFile(env.Sub("Data/Skedwise/InputList/MWList.txt"), list);
}

class PreviousGenerationTest : public ::testing::TestWithParam<const ProgramTraits*> {
 protected:
  const ProgramTraits& t() const { return *GetParam(); }
  bool sked() const { return t().program == Program::kSkedwise; }
  std::string Database() const { return MakePath(env_.root(), t().dbFilePattern); }
  std::string List() const { return env_.Sub(sked() ? "Data/Skedwise/InputList/YSKElist.txt" : "Data/Skedwise/InputList/MWList.txt"); }
  std::string Kept(const char* name) const { return env_.Sub(std::string("Data/Skedwise/Previous/") + name); }
  std::string KeptDatabase() const { return Kept(sked() ? "FrqData0C.bin" : "FrqData0D.bin"); }

  MemEnv env_;
};

// Run A, run B, restore: the database and the list are A's bytes again, the
// host hears of A's records, and B's files are kept in their stead, so that
// a second restore gives B back: a restore swaps.
TEST_P(PreviousGenerationTest, RestoreSwapsWithTheRunBefore) {
  Offer(t(), env_, zw::List(t(), 2));
  ASSERT_EQ(RunProgram(t(), env_).exitCode, kExitDone);
  const std::string databaseA = env_.ReadFile(Database()), listA = env_.ReadFile(List());
  ASSERT_EQ(databaseA.size(), 3 * 348u);

  Offer(t(), env_, zw::List(t(), 3));
  env_.now += 3600;  // another run, other stamps
  RunResult b = RunProgram(t(), env_);
  ASSERT_EQ(b.exitCode, kExitDone) << b.error;
  const std::string databaseB = env_.ReadFile(Database()), listB = env_.ReadFile(List());
  ASSERT_EQ(databaseB.size(), 4 * 348u);
  // The replaced files are kept out of the host's Data folder, and named.
  EXPECT_EQ(env_.ReadFile(KeptDatabase()), databaseA);
  EXPECT_EQ(b.keptDatabasePath, KeptDatabase());
  EXPECT_EQ(b.keptRecords, 2);
  const std::string summary = FormatSummary(t(), b, "");
  EXPECT_NE(summary.find("  the replaced database, 2 records, kept in " + KeptDatabase() + "\n"), std::string::npos)
      << summary;
  if (sked()) {
    EXPECT_EQ(env_.ReadFile(Kept("YSKElist.txt")), listA);
    EXPECT_NE(summary.find("  the replaced list kept in " + Kept("YSKElist.txt") + "\n"), std::string::npos);
  }
  EXPECT_EQ(env_.ListFiles(env_.Sub("Data"), "FrqData0").size(), 1u);

  struct Generation {
    const std::string& database;
    const std::string& list;
    int records;
  };
  const Generation a{databaseA, listA, 2}, bGen{databaseB, listB, 3};
  // Towerwise never replaces its list: the one in place stays.
  for (const auto& [restored, kept] : {std::pair{a, bGen}, std::pair{bGen, a}}) {
    SCOPED_TRACE(restored.records);
    env_.hostMessages.clear();
    RunResult r = RunProgram(t(), env_, true);
    ASSERT_EQ(r.exitCode, kExitDone) << r.error;
    EXPECT_EQ(env_.ReadFile(Database()), restored.database);
    EXPECT_EQ(env_.ReadFile(KeptDatabase()), kept.database);
    EXPECT_EQ(env_.ReadFile(List()), sked() ? restored.list : listB);
    if (sked()) EXPECT_EQ(env_.ReadFile(Kept("YSKElist.txt")), kept.list);
    EXPECT_EQ(env_.hostMessages, std::vector<std::string>{"66 8556 13 " + std::to_string(restored.records)});
    EXPECT_EQ(FormatRestoreSummary(t(), r),
              std::string(t().name) + ": " + std::to_string(restored.records) + " records restored to " +
                  Database() + " from " + KeptDatabase() + "\n" +
                  (sked() ? "  list restored to " + List() + " from " + Kept("YSKElist.txt") + "\n" : ""));
  }
  for (const auto& [path, bytes] : env_.files()) EXPECT_EQ(path.find(".tmp"), std::string::npos) << path;
}

TEST_P(PreviousGenerationTest, RestoreWithNothingKeptFails) {
  env_.WriteFile(Database(), "in use");
  RunResult r = RunProgram(t(), env_, true);
  EXPECT_EQ(r.exitCode, kExitRunFailed);
  EXPECT_EQ(r.error, "no previous database is kept (" + KeptDatabase() + "); nothing was restored");
  EXPECT_EQ(env_.ReadFile(Database()), "in use");
  EXPECT_TRUE(env_.hostMessages.empty());
}

// A database of less than half the records of the one it replaces is
// written all the same, with a warning that says how to get the old one back.
TEST_P(PreviousGenerationTest, FarFewerRecordsWarn) {
  struct Case {
    int before, after;
    bool warned;
  } cases[] = {{5, 2, true}, {4, 2, false}, {3, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
    MemEnv env;
    Offer(t(), env, zw::List(t(), c.before));
    ASSERT_EQ(RunProgram(t(), env).exitCode, kExitDone);
    Offer(t(), env, zw::List(t(), c.after));
    RunResult r = RunProgram(t(), env);
    EXPECT_EQ(r.exitCode, kExitDone) << r.error;
    EXPECT_EQ(r.recordsWritten, c.after);
    if (!c.warned) {
      EXPECT_EQ(r.shrinkWarning, "");
      continue;
    }
    const std::string warning = "the new database holds " + std::to_string(c.after) +
                                (c.after == 1 ? " record" : " records") + ", fewer than half the " +
                                std::to_string(c.before) + " records of the one it replaced; " + t().name +
                                " --restore-previous puts that one back";
    EXPECT_EQ(r.shrinkWarning, warning);
    EXPECT_EQ(r.warnings.back(), warning);  // said on standard error
    EXPECT_NE(FormatSummary(t(), r, "").find("  warning: " + warning + "\n"), std::string::npos);
    EXPECT_EQ(env.hostMessages.size(), 2u);
  }
}

// The two kept files belong together: a Skedwise run that converts the list
// in place keeps the database it replaced and no list, as the list in use
// is the one that database was made from.
TEST(PreviousGeneration, RunWithoutDownloadDropsTheKeptList) {
  MemEnv env;
  for (int stations : {2, 3}) {
    Offer(kSkedwiseTraits, env, List(kSkedwiseTraits, stations));
    ASSERT_EQ(RunProgram(kSkedwiseTraits, env).exitCode, kExitDone);
  }
  const std::string keptList = env.Sub("Data/Skedwise/Previous/YSKElist.txt");
  ASSERT_EQ(env.ReadFile(keptList), List(kSkedwiseTraits, 2));
  const std::string databaseB = env.ReadFile(env.Sub("Data/FrqData0C.bin"));
  const std::string listB = env.ReadFile(env.Sub("Data/Skedwise/InputList/YSKElist.txt"));
  env.now += 60;
  RunResult c = RunProgram(kSkedwiseTraits, env, false, false);
  ASSERT_EQ(c.exitCode, kExitDone) << c.error;
  EXPECT_EQ(c.keptListPath, "");
  EXPECT_FALSE(env.FileExists(keptList));
  ASSERT_EQ(RunProgram(kSkedwiseTraits, env, true).exitCode, kExitDone);
  EXPECT_EQ(env.ReadFile(env.Sub("Data/FrqData0C.bin")), databaseB);
  EXPECT_EQ(env.ReadFile(env.Sub("Data/Skedwise/InputList/YSKElist.txt")), listB);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, PreviousGenerationTest,
                         ::testing::Values(&kSkedwiseTraits, &kTowerwiseTraits),
                         [](const auto& info) { return std::string(info.param->displayName); });

}  // namespace
}  // namespace zw
