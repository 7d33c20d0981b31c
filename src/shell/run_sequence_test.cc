#include "shell/run_sequence.h"

#include <gtest/gtest.h>

#include <map>

#include "common/path.h"
#include "testing/fault_env.h"
#include "sked/test_lines.h"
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

// One station line of each program's list.
std::string OneStation(const ProgramTraits& t) {
  if (t.program == Program::kSkedwise) return testing::TypicalLine().str() + "\r\n";
  return "    9990600-1800     67D  DLF Mainflingen                         de     200.5\r\n";
}

void WriteList(testing::MemEnv& env, const ProgramTraits& t) {
  env.WriteFile(env.Sub(t.program == Program::kSkedwise ? "Data/Skedwise/InputList/YSKElist.txt"
                                                        : "Data/Skedwise/InputList/MWList.txt"),
                OneStation(t));
}

TEST(RunSequence, RunWritesTheDatabaseAndSavesTheAddress) {
  testing::MemEnv env;
  WriteList(env, kSkedwiseTraits);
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
  EXPECT_EQ(env.ReadFile(env.Sub("Data/FrqData0C.bin")).size(), 2 * 348u);
  EXPECT_EQ(r.recordsWritten, 1);
  // Every reference file is missing: the run goes on, and says so.
  ASSERT_EQ(r.warnings.size(), 5u);
  EXPECT_EQ(r.warnings[0], "cannot open " + env.Sub("Data/LanguageList.txt") + ": No such file or directory");
}

TEST(RunSequence, WriteFailureIsReported) {
  MemorySettings s;
  testing::MemEnv mem;
  WriteList(mem, kTowerwiseTraits);
  RunState run(kTowerwiseTraits);
  run.installDir = mem.root();
  PrepareRun(run, s);
  NullRunView view;
  testing::FaultEnv env(mem);
  env.FailAll(testing::Op::kCreate);
  RunResult r = ExecuteRun(run, RunRequest{}, s, view, env);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.error, "cannot create a file beside " + mem.Sub("Data/FrqData0D.bin") + ": No space left on device");
}

TEST(RunSequence, ListAddressesOver255CharactersAreRefused) {
  for (size_t length : {255u, 256u}) {
    testing::MemEnv env;
    env.WriteFile(env.Sub("Data/FrqData0C.bin"), "old");
    WriteList(env, kSkedwiseTraits);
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
      EXPECT_EQ(env.ReadFile(env.Sub("Data/FrqData0C.bin")).size(), 2 * 348u);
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
