// The threads of whole runs: "--threads N" caps every thread that a run
// starts (the pool and city indexes, the table builder, the database
// writer, the list's workers), each started through the Env and counted
// there. The lists are long enough for every part to want threads: many
// batches of lines, and a schedule list whose database is written ahead.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "shell/run_sequence.h"
#include "shell/test_run.h"
#include "testing/grown_list.h"
#include "testing/mem_env.h"
#include "testing/mixed_list.h"
#include "testing/test_util.h"
#include "sked/skedwise.h"
#include "mwlist/towerwise.h"
#include "registry/converters.h"

namespace zw {
namespace {

using testing::MemEnv;

constexpr const char* kScheduleList = "Data/Skedwise/InputList/YSKElist.txt";
constexpr const char* kMwList = "Data/Skedwise/InputList/MWList.txt";

MemEnv LongListsInstallation() {
  MemEnv env;
  testing::CopyTree(ZW_SAMPLE_INSTALL_DIR, env, env.root());
  env.WriteFile(env.Sub(kScheduleList), testing::GrowScheduleList(env.ReadFile(env.Sub(kScheduleList)), 12000));
  env.WriteFile(env.Sub(kMwList), testing::MixedList(env.ReadFile(env.Sub(kMwList)), 7));
  return env;
}

class RunThreads : public ::testing::TestWithParam<const ProgramTraits*> {};

// What a run said besides its database: its warnings in their order, and
// its counts.
std::string Said(const RunResult& r) {
  std::string said;
  for (const std::string& w : r.warnings) said += "warning: " + w + "\n";
  for (const SummaryItem& c : r.counts) said += c.label + ": " + std::to_string(c.value) + "\n";
  return said;
}

// At 1 thread no start is even asked for; at N no more than N - 1 run
// beside the converting thread at any time; the database, the warnings and
// the counts are the same. Also for an installation without pool files and
// without the WMO regions, which Towerwise loads at the same time and warns
// of in the same order.
TEST_P(RunThreads, TheThreadCountCapsEveryThreadOfTheRun) {
  const ProgramTraits& traits = *GetParam();
  struct Case {
    const char* name;
    std::vector<const char*> removed;
  };
  const Case cases[] = {
      {"as installed", {}},
      {"without pool files and WMO regions", {"Data/FrqData00.dat", "Data/FrqData01.dat", "Data/WmoRegions.bin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemEnv installed = LongListsInstallation();
    for (const char* file : c.removed) installed.Remove(installed.Sub(file));
    std::string firstDatabase, firstSaid;
    for (int threads : {1, 2, 8}) {
      SCOPED_TRACE(threads);
      MemEnv env = installed;
      RunState run(ConverterOf(traits));
      std::unique_ptr<Settings> settings = testing::PrepareAsMain(run, env, 0);
      RunRequest request;
      testing::TakeOwnOption(run, request, "no-download");  // Skedwise's
      request.threads = threads;
      NullRunView view;
      const RunResult r = ExecuteRun(run, request, *settings, view, env);
      ASSERT_EQ(r.exitCode, kExitDone) << r.error;
      const testing::CountedThreads& counting = env.threads;
      if (threads == 1) {
        EXPECT_EQ(counting.asked(), 0);
      } else {
        EXPECT_GT(counting.started(), 0);
      }
      EXPECT_LE(counting.peak(), threads - 1);
      const std::string database = env.ReadFile(r.databasePath);
      if (firstDatabase.empty()) firstDatabase = database, firstSaid = Said(r);
      EXPECT_EQ(database, firstDatabase) << "the database depends on the threads";
      EXPECT_EQ(Said(r), firstSaid) << "the warnings or counts depend on the threads";
      if (!c.removed.empty()) EXPECT_GE(r.warnings.size(), 1u);
      if (!c.removed.empty()) continue;
      const std::string key = std::string("threads") + std::to_string(threads);
      RecordProperty(key + "_started", counting.started());
      RecordProperty(key + "_peak", counting.peak());
      std::cout << traits.displayName << " --threads " << threads << ": " << counting.started()
                << " threads started, at most " << counting.peak() << " at once beside the converting one\n";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, RunThreads, ::testing::Values(&kSkedwiseTraits, &kTowerwiseTraits),
                         [](const auto& info) { return std::string(info.param->displayName); });

}  // namespace
}  // namespace zw
