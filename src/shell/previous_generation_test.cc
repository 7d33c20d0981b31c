#include "shell/test_run.h"
#include "shell/previous_generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/path.h"
#include "mwlist/test_lines.h"
#include "shell/run_sequence.h"
#include "shell/summary.h"
#include "sked/test_lines.h"
#include "testing/fault_env.h"
#include "testing/mem_env.h"
#include "sked/skedwise.h"
#include "mwlist/towerwise.h"
#include "registry/converters.h"

namespace zw {
namespace {

using testing::FaultEnv;
using testing::MemEnv;
using testing::Op;

constexpr uint32_t kHost = 0x42;

// A run of program t over env as main makes it (Skedwise downloads the
// list), or with restore a --restore-previous.
RunResult RunProgram(const ProgramTraits& t, Env& env, bool restore = false, bool download = true) {
  RunState run(ConverterOf(t));
  std::unique_ptr<Settings> settings = testing::PrepareAsMain(run, env, kHost);
  if (restore) return RestorePrevious(env, run);
  NullRunView view;
  RunRequest request;
  if (!download) {
    EXPECT_TRUE(testing::TakeOwnOption(run, request, "no-download"));
  }
  return ExecuteRun(run, request, *settings, view, env);
}

// A list of n stations of program t, each on its own frequency.
std::string List(const ProgramTraits& t, int n) {
  std::string list;
  for (int i = 0; i < n; ++i) {
    const std::string khz = std::to_string(6005 + 5 * i);
    if (&t == &kSkedwiseTraits)
      list += testing::TypicalLine().Khz(khz).str() + "\r\n";
    else
      list += testing::MwLine{.freq = khz, .lat = "50.0", .lon = "10.0"}.Text() + "\r\n";
  }
  return list;
}

// The list a run of program t converts: Skedwise's comes from the server.
void Offer(const ProgramTraits& t, MemEnv& env, const std::string& list) {
  if (&t == &kSkedwiseTraits)
    env.pages[kScheduleListAddress.byDefault] = {200, list};
  else
    env.WriteFile(env.Sub("Data/Skedwise/InputList/MWList.txt"), list);
}

class PreviousGenerationTest : public ::testing::TestWithParam<const ProgramTraits*> {
 protected:
  const ProgramTraits& t() const { return *GetParam(); }
  bool sked() const { return &t() == &kSkedwiseTraits; }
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
    if (sked()) {
      EXPECT_EQ(env_.ReadFile(Kept("YSKElist.txt")), kept.list);
    }
    EXPECT_EQ(env_.hostMessages, std::vector<std::string>{"66 8556 13 " + std::to_string(restored.records)});
    EXPECT_EQ(FormatRestoreSummary(t(), r),
              std::string(t().name) + ": " + std::to_string(restored.records) + " records restored to " +
                  Database() + " from " + KeptDatabase() + "\n" +
                  (sked() ? "  list restored to " + List() + " from " + Kept("YSKElist.txt") + "\n" : ""));
  }
  for (const auto& [path, bytes] : env_.files()) EXPECT_EQ(path.find(".tmp"), std::string::npos) << path;
}

// A run's kept generation, which a run that succeeds replaces, is let go of
// from the system's cache while the run loads its reference data: none
// while nothing is kept yet, then the kept database (and Skedwise's list).
TEST_P(PreviousGenerationTest, TheKeptGenerationLeavesTheCache) {
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    Offer(t(), env_, zw::List(t(), 2 + run));
    env_.now += 3600;
    ASSERT_EQ(RunProgram(t(), env_).exitCode, kExitDone);
    std::vector<std::string> expected;
    if (run == 2) expected = sked() ? std::vector<std::string>{KeptDatabase(), Kept("YSKElist.txt")}
                                    : std::vector<std::string>{KeptDatabase()};
    EXPECT_EQ(env_.CachedPagesLetGo(), expected);
  }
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

// A restore that cannot be trusted is refused, each with its own message and
// exit status 1, and changes nothing: the host is not told.
TEST_P(PreviousGenerationTest, RestoreRefusesFilesThatAreNotTheProgramsDatabase) {
  Offer(t(), env_, zw::List(t(), 2));
  ASSERT_EQ(RunProgram(t(), env_).exitCode, kExitDone);
  const std::string good = env_.ReadFile(Database());
  Offer(t(), env_, zw::List(t(), 3));
  ASSERT_EQ(RunProgram(t(), env_).exitCode, kExitDone);
  // The other program's database, as its writer makes it.
  MemEnv other;
  const ProgramTraits& otherTraits = sked() ? kTowerwiseTraits : kSkedwiseTraits;
  Offer(otherTraits, other, zw::List(otherTraits, 2));
  ASSERT_EQ(RunProgram(otherTraits, other).exitCode, kExitDone);
  const std::string otherDatabase = other.ReadFile(MakePath(other.root(), otherTraits.dbFilePattern));

  std::string flipped = good;
  flipped[0] = static_cast<char>(flipped[0] ^ 1);
  std::string noise(3 * 348, '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 131 + 7);
  const std::string notHeader = " is not a " + std::string(t().name) +
                                " database: its first record is not the header record of " +
                                (sked() ? "FrqData0C.bin" : "FrqData0D.bin") + "; nothing was restored";
  struct Case {
    const char* name;
    void (*make)(MemEnv& env, const std::string& kept, const std::string& bytes);
    std::string bytes;
    std::string message;  // after the kept file's path
  } cases[] = {
      {"random bytes", [](MemEnv& e, const std::string& k, const std::string& b) { e.WriteFile(k, b); }, noise,
       notHeader},
      {"first byte flipped", [](MemEnv& e, const std::string& k, const std::string& b) { e.WriteFile(k, b); },
       flipped, notHeader},
      {"the other program's database",
       [](MemEnv& e, const std::string& k, const std::string& b) { e.WriteFile(k, b); }, otherDatabase, notHeader},
      {"not whole records", [](MemEnv& e, const std::string& k, const std::string& b) { e.WriteFile(k, b); },
       good.substr(0, good.size() - 100),
       " is no database file (" + std::to_string(good.size() - 100) +
           " bytes, not whole records of 348 bytes); nothing was restored"},
      {"a symbolic link",
       [](MemEnv& e, const std::string& k, const std::string& b) {
         e.WriteFile(k, b);
         e.MarkLink(k);
       },
       good, " is a symbolic link; only files of the installation's own are restored; nothing was restored"},
      {"not a plain file", [](MemEnv& e, const std::string& k, const std::string&) { e.AddSpecial(k); }, "",
       " is not a plain file; nothing was restored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemEnv env = env_;
    c.make(env, KeptDatabase(), c.bytes);
    const auto before = env.files();
    env.hostMessages.clear();
    const RunResult r = RunProgram(t(), env, true);
    EXPECT_EQ(r.exitCode, kExitRunFailed);
    EXPECT_EQ(r.error, KeptDatabase() + c.message);
    EXPECT_TRUE(env.files() == before) << "a refused restore changed a file";
    EXPECT_TRUE(env.hostMessages.empty());
  }
  if (sked()) {
    // The kept list is held to the same: a link is refused too.
    MemEnv env = env_;
    env.MarkLink(Kept("YSKElist.txt"));
    const auto before = env.files();
    const RunResult r = RunProgram(t(), env, true);
    EXPECT_EQ(r.exitCode, kExitRunFailed);
    EXPECT_EQ(r.error, Kept("YSKElist.txt") +
                           " is a symbolic link; only files of the installation's own are restored; nothing was "
                           "restored");
    EXPECT_TRUE(env.files() == before);
  }
}

// A run that cannot keep the database it replaces removes the generation
// kept before, and says so: a restore then finds nothing rather than an
// older database.
TEST_P(PreviousGenerationTest, ARunThatCannotKeepRemovesTheOlderGeneration) {
  for (int stations : {2, 3}) {
    Offer(t(), env_, zw::List(t(), stations));
    ASSERT_EQ(RunProgram(t(), env_).exitCode, kExitDone);
  }
  ASSERT_TRUE(env_.FileExists(KeptDatabase()));
  Offer(t(), env_, zw::List(t(), 4));
  FaultEnv env(env_);
  env.ReadErrorAfter(Database(), 0);  // the database in use cannot be copied
  const RunResult r = RunProgram(t(), env);
  ASSERT_EQ(r.exitCode, kExitDone) << r.error;
  EXPECT_EQ(r.recordsWritten, 4);
  EXPECT_EQ(r.keptDatabasePath, "");
  const std::string removed = "the previous generation kept in " + env_.Sub("Data/Skedwise/Previous") +
                              " is removed, as it is older than the database replaced; --restore-previous has "
                              "nothing to put back after this run";
  EXPECT_NE(std::find(r.warnings.begin(), r.warnings.end(), removed), r.warnings.end()) << r.warnings[0];
  EXPECT_FALSE(env_.FileExists(KeptDatabase()));
  EXPECT_FALSE(env_.FileExists(Kept("YSKElist.txt")));
  const RunResult restore = RunProgram(t(), env_, true);
  EXPECT_EQ(restore.exitCode, kExitRunFailed);
  EXPECT_EQ(restore.error, "no previous database is kept (" + KeptDatabase() + "); nothing was restored");
}

// The installation as a kill leaves it: a picture of the files just before
// the Nth rename (of a temporary file over its place, the switch file's and
// the settings file's included).
class KillEnv : public FaultEnv {
 public:
  KillEnv(MemEnv& mem, int killAt) : FaultEnv(mem), mem_(mem), killAt_(killAt) {}
  bool RenameFile(const std::string& from, const std::string& to, std::string* err) override {
    Shoot();
    return FaultEnv::RenameFile(from, to, err);
  }
  std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) override {
    std::unique_ptr<OutputFile> file = FaultEnv::CreateReplacing(path, err);
    if (file == nullptr) return nullptr;
    return std::make_unique<Shot>(*this, std::move(file));
  }
  std::optional<MemEnv> picture;

 private:
  class Shot : public OutputFile {
   public:
    Shot(KillEnv& env, std::unique_ptr<OutputFile> inner) : env_(env), inner_(std::move(inner)) {}
    bool Write(const void* data, size_t n, std::string* err) override { return inner_->Write(data, n, err); }
    bool Commit(std::string* err) override {
      env_.Shoot();
      return inner_->Commit(err);
    }
    bool Seal(std::string* err) override { return inner_->Seal(err); }
    std::string TemporaryPath() const override { return inner_->TemporaryPath(); }
    std::string Release(std::string* err) override { return inner_->Release(err); }

   private:
    KillEnv& env_;
    std::unique_ptr<OutputFile> inner_;
  };
  void Shoot() {
    if (++renames_ == killAt_) picture = mem_;
  }
  MemEnv& mem_;
  int killAt_;
  int renames_ = 0;
};

// The files of one generation: the database, the list, the kept ones, and
// what is known of the list (Skedwise).
struct FileSet {
  std::string database, list, keptDatabase, keptList, listFacts;
  bool operator==(const FileSet&) const = default;
};

// A kill at each rename of a run, and of a restore, leaves files that belong
// together once the next run has begun (it finishes what the killed one was
// doing): those before or those after, never a database beside another
// generation's list, nor a kept database beside another's kept list; no
// temporary file, no switch file.
TEST_P(PreviousGenerationTest, AKillAtEachRenameLeavesOneGeneration) {
  auto filesOf = [&](const MemEnv& env) {
    return FileSet{env.ReadFile(Database()), env.ReadFile(List()), env.ReadFile(KeptDatabase()),
                   env.ReadFile(Kept("YSKElist.txt")), env.ReadFile(env.Sub("Data/Skedwise/InputList/YSKElist.ini"))};
  };
  for (int stations : {2, 3}) {
    Offer(t(), env_, zw::List(t(), stations));
    env_.now += 60;
    ASSERT_EQ(RunProgram(t(), env_).exitCode, kExitDone);
  }
  Offer(t(), env_, zw::List(t(), 4));
  env_.now += 60;
  for (bool restore : {false, true}) {
    SCOPED_TRACE(restore ? "restore" : "run");
    const FileSet before = filesOf(env_);
    MemEnv done = env_;
    ASSERT_EQ(RunProgram(t(), done, restore).exitCode, kExitDone);
    const FileSet after = filesOf(done);
    ASSERT_FALSE(after == before);
    if (restore) {
      // What is known of the restored list is written anew (its own test
      // says how).
      EXPECT_EQ(after, (FileSet{before.keptDatabase, sked() ? before.keptList : before.list, before.database,
                                sked() ? before.list : "", after.listFacts}));
    }
    int kill = 1;
    for (;; ++kill) {
      SCOPED_TRACE("killed before rename " + std::to_string(kill));
      ASSERT_LT(kill, 50);
      MemEnv mem = env_;
      KillEnv env(mem, kill);
      ASSERT_EQ(RunProgram(t(), env, restore).exitCode, kExitDone);
      if (!env.picture) break;
      MemEnv killed = *env.picture;
      // The next run (a restore here, which changes nothing it cannot
      // trust) begins by finishing the switch.
      RunState next(ConverterOf(t()));
      testing::PrepareAsMain(next, killed, kHost);
      RunResult begun;
      std::unique_ptr<FileLock> lock;
      ASSERT_TRUE(BeginRun(killed, next, lock, begun)) << begun.error;
      const FileSet left = filesOf(killed);
      EXPECT_TRUE(left == before || left == after) << "the files are of two generations";
      for (const auto& [path, bytes] : killed.files()) {
        EXPECT_EQ(path.find(".tmp"), std::string::npos) << path;
        EXPECT_EQ(path.find(".switch"), std::string::npos) << path;
      }
    }
    EXPECT_GT(kill, 3);  // the settings, the switch file and the files it renames
    env_ = done;
  }
}

// A rename that fails again when tried once more stops the switch: the run
// says so (exit status 1), and the next run puts the rest in place.
TEST_P(PreviousGenerationTest, ARenameThatKeepsFailingIsFinishedByTheNextRun) {
  class NoRenameOver : public FaultEnv {
   public:
    using FaultEnv::FaultEnv;
    bool RenameFile(const std::string& from, const std::string& to, std::string* err) override {
      if (to == target) {
        *err = "cannot replace " + to + ": Input/output error";
        return false;
      }
      return FaultEnv::RenameFile(from, to, err);
    }
    std::string target;
  };
  for (int stations : {2, 3}) {
    Offer(t(), env_, zw::List(t(), stations));
    env_.now += 60;
    ASSERT_EQ(RunProgram(t(), env_).exitCode, kExitDone);
  }
  const std::string databaseB = env_.ReadFile(Database()), keptA = env_.ReadFile(KeptDatabase());
  NoRenameOver env(env_);
  env.target = Database();
  const RunResult r = RunProgram(t(), env, true);
  EXPECT_EQ(r.exitCode, kExitRunFailed);
  EXPECT_EQ(r.error, "cannot replace " + Database() + ": Input/output error; the next run puts the rest in place");
  EXPECT_TRUE(env_.hostMessages.size() == 2u) << "the host was told of a restore not made";
  const RunResult next = RunProgram(t(), env_, true);
  ASSERT_EQ(next.exitCode, kExitDone) << next.error;
  EXPECT_EQ(next.warnings.front().find("an earlier run was cut short while it put its files in place; "), 0u)
      << next.warnings.front();
  // The first restore is finished, and the second swaps back.
  EXPECT_EQ(env_.ReadFile(Database()), databaseB);
  EXPECT_EQ(env_.ReadFile(KeptDatabase()), keptA);
}

// Another run of the program holds the installation: a run and a restore
// end at once, say why, and change nothing. The other program is not held.
TEST_P(PreviousGenerationTest, AnotherRunHoldsTheInstallation) {
  Offer(t(), env_, zw::List(t(), 2));
  ASSERT_EQ(RunProgram(t(), env_).exitCode, kExitDone);
  Offer(t(), env_, zw::List(t(), 3));
  ASSERT_EQ(RunProgram(t(), env_).exitCode, kExitDone);
  env_.WriteFile(env_.Sub(sked() ? "Data/FrqData0C.bin.tmp77" : "Data/FrqData0D.bin.tmp77"), "the other's");
  RunState other(ConverterOf(t()));
  testing::PrepareAsMain(other, env_, kHost);
  std::string err;
  std::unique_ptr<FileLock> held = LockInstallation(env_, other, &err);
  ASSERT_NE(held, nullptr) << err;
  EXPECT_TRUE(env_.Locked(env_.Sub(sked() ? "Skedwise.lock" : "Towerwise.lock")));
  const auto before = env_.files();
  env_.hostMessages.clear();
  for (bool restore : {false, true}) {
    const RunResult r = RunProgram(t(), env_, restore);
    EXPECT_EQ(r.exitCode, kExitRunFailed);
    EXPECT_EQ(r.error, std::string("another run of ") + t().name + " is converting in " + env_.root() +
                           "; nothing was changed");
  }
  EXPECT_TRUE(env_.files() == before) << "the other run's temporary file is its own";
  EXPECT_TRUE(env_.hostMessages.empty());
  const ProgramTraits& otherProgram = sked() ? kTowerwiseTraits : kSkedwiseTraits;
  Offer(otherProgram, env_, zw::List(otherProgram, 2));
  EXPECT_EQ(RunProgram(otherProgram, env_).exitCode, kExitDone);
  held.reset();
  EXPECT_EQ(RunProgram(t(), env_).exitCode, kExitDone);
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
