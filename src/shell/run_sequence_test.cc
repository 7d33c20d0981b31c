#include "shell/run_sequence.h"

#include <gtest/gtest.h>

#include <map>

#include "common/path.h"
#include "testing/fault_env.h"
#include "testing/mem_env.h"

namespace zw {
namespace {

class MemorySettings : public Settings {
 public:
  std::string GetString(const std::string& s, const std::string& k, const std::string& d) override {
    auto it = values.find(s + "/" + k);
    return it == values.end() ? d : it->second;
  }
  bool WriteString(const std::string& s, const std::string& k, const std::string& v,
                   std::string*) override {
    values[s + "/" + k] = v;
    return true;
  }
  std::map<std::string, std::string> values;
};

TEST(RunSequence, PrepareReadsAddressesAndListUrl) {
  MemorySettings s;
  s.values["Addresses/MwListSite"] = "https://mw.example";
  s.values["URL/MWlist"] = "https://mw.example/list.php";
  RunState run(kTowerwiseTraits);
  run.installDir = "/inst";
  PrepareRun(run, s);
  EXPECT_EQ(run.web.mwListSite, "https://mw.example");
  EXPECT_EQ(run.listUrl, "https://mw.example/list.php");
  EXPECT_EQ(run.workDir, MakePath("/inst", "\\Data\\Skedwise"));

  RunState sked(kSkedwiseTraits);
  PrepareRun(sked, s);
  EXPECT_EQ(sked.listUrl, "http://www.yske.example/ndxc/is/bib12.txt");
}

TEST(RunSequence, EmptyRunWritesHeaderOnlyAndSavesTheAddress) {
  testing::MemEnv env;
  env.AddFolder(env.Sub("Data"));
  MemorySettings s;
  RunState run(kSkedwiseTraits);
  run.installDir = env.root();
  run.time = RunTime{0x52A0C4F1, "05.Dec.2013"};
  PrepareRun(run, s);
  NullRunView view;
  RunRequest req;
  req.url = "http://lists.example/sked/a13.txt";
  req.download = false;
  RunResult r = ExecuteRun(run, req, s, view, env);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(s.values["URL/YSKElist"], "http://lists.example/sked/a13.txt");
  EXPECT_EQ(env.ReadFile(env.Sub("Data/FrqData0C.bin")).size(), 348u);
  EXPECT_EQ(r.recordsWritten, 0);
}

TEST(RunSequence, WriteFailureIsReported) {
  MemorySettings s;
  RunState run(kTowerwiseTraits);
  run.installDir = "/nowhere";
  PrepareRun(run, s);
  NullRunView view;
  testing::MemEnv mem;
  testing::FaultEnv env(mem);
  env.FailAll(testing::Op::kCreate);
  RunResult r = ExecuteRun(run, RunRequest{}, s, view, env);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.error.find("No space left on device"), std::string::npos) << r.error;
}

TEST(RunSequence, ListAddressesOver255CharactersAreRefused) {
  for (size_t length : {255u, 256u}) {
    testing::MemEnv env;
    env.WriteFile(env.Sub("Data/FrqData0C.bin"), "old");
    MemorySettings s;
    RunState run(kSkedwiseTraits);
    run.installDir = env.root();
    PrepareRun(run, s);
    NullRunView view;
    RunRequest req;
    req.download = false;
    req.url = "http://x.example/" + std::string(length - 21, 'a') + ".txt";
    ASSERT_EQ(req.url.size(), length);
    RunResult r = ExecuteRun(run, req, s, view, env);
    if (length <= 255) {
      EXPECT_EQ(r.exitCode, 0) << r.error;
      EXPECT_EQ(s.values["URL/YSKElist"], req.url);
      EXPECT_EQ(env.ReadFile(env.Sub("Data/FrqData0C.bin")).size(), 348u);
    } else {
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_NE(r.error.find("longer than 255"), std::string::npos);
      EXPECT_EQ(env.ReadFile(env.Sub("Data/FrqData0C.bin")), "old");
      EXPECT_TRUE(s.values.empty());  // not saved either
    }
  }
}

}  // namespace
}  // namespace zw
