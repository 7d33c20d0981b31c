// Whole runs of both programs on the sample installation, in memory, run
// again and again with operation N failing (N = 1, 2, ... until a run no
// longer meets its fault), and again with the disk filling up at growing
// sizes. Whatever fails, the run either succeeds with the same database as
// a run without faults, or fails and says so, keeping the old database, list
// and settings byte for byte; no temporary file is left, and the host hears
// only of a database that was written.
//
// The files are handed out in small pieces, so that the Nth read fails in
// the middle of a list; the server sends a list other than the one in place,
// so that a download taken for good when it failed shows in the database;
// and a schedule list grown past the size at which the database is written
// ahead meets the same faults, a sample of them (all of them with
// ZW_FULL_SWEEP=1 in the environment). A thread start is an operation too:
// refused, it costs the run no work, and a run on long lists meets the
// refusal of each of its starts in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/path.h"
#include "shell/test_run.h"
#include "shell/run_sequence.h"
#include "testing/fault_env.h"
#include "testing/grown_list.h"
#include "testing/mem_env.h"
#include "testing/mixed_list.h"
#include "testing/test_util.h"
#include "sked/skedwise.h"
#include "mwlist/towerwise.h"
#include "registry/converters.h"

namespace zw {
namespace {

using testing::FaultEnv;
using testing::MemEnv;
using testing::Op;

constexpr uint32_t kHost = 0x42;
const std::string kOldDatabase = "the previous database";
// Each Read of a file hands out at most this much: the sample lists arrive
// in many reads.
constexpr size_t kReadSize = 2048;
constexpr const char* kScheduleList = "Data/Skedwise/InputList/YSKElist.txt";

bool FullSweep() {
  const char* v = std::getenv("ZW_FULL_SWEEP");
  return v != nullptr && std::string(v) == "1";
}

// One run as main makes it, over env.
RunResult RunOnce(const ProgramTraits& traits, Env& env) {
  RunState run(ConverterOf(traits));
  std::unique_ptr<Settings> settings = testing::PrepareAsMain(run, env, kHost);
  NullRunView view;
  return ExecuteRun(run, RunRequest{}, *settings, view, env);
}

// A FaultEnv that notes, in order, each replacement started ("create PATH")
// and each one committed or handed on to be put in place ("commit PATH"), and the numbers of the first and
// the last write (of all writes) to each file.
class NotingEnv : public FaultEnv {
 public:
  using FaultEnv::FaultEnv;
  std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) override {
    Note("create " + path);
    std::unique_ptr<OutputFile> file = FaultEnv::CreateReplacing(path, err);
    if (file == nullptr) return nullptr;
    return std::make_unique<Noted>(*this, std::move(file), path);
  }
  std::vector<std::string> events() const {
    std::lock_guard<std::mutex> lock(mu_);
    return events_;
  }
  /// The numbers of the first and last write to path; 0, 0 when none.
  std::pair<int, int> WritesTo(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = writes_.find(path);
    return it == writes_.end() ? std::pair<int, int>{0, 0} : it->second;
  }
  /// The place of an event, or -1.
  int At(const std::string& event) const {
    std::vector<std::string> all = events();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == event) return static_cast<int>(i);
    return -1;
  }

 private:
  class Noted : public OutputFile {
   public:
    Noted(NotingEnv& env, std::unique_ptr<OutputFile> inner, std::string path)
        : env_(env), inner_(std::move(inner)), path_(std::move(path)) {}
    bool Write(const void* data, size_t n, std::string* err) override {
      env_.NoteWrite(path_);
      return inner_->Write(data, n, err);
    }
    bool Commit(std::string* err) override {
      env_.Note("commit " + path_);
      return inner_->Commit(err);
    }
    bool Seal(std::string* err) override { return inner_->Seal(err); }
    std::string TemporaryPath() const override { return inner_->TemporaryPath(); }
    // Handed on to be put in place: a commit.
    std::string Release(std::string* err) override {
      env_.Note("commit " + path_);
      return inner_->Release(err);
    }

   private:
    NotingEnv& env_;
    std::unique_ptr<OutputFile> inner_;
    std::string path_;
  };
  void Note(std::string event) {
    std::lock_guard<std::mutex> lock(mu_);
    events_.push_back(std::move(event));
  }
  // The database is written on a thread of its own while the report may be
  // written: a number may be off by one, which a sample does not mind.
  void NoteWrite(const std::string& path) {
    const int n = count(Op::kWrite) + 1;
    std::lock_guard<std::mutex> lock(mu_);
    auto [it, added] = writes_.try_emplace(path, n, n);
    it->second.second = n;
  }

  mutable std::mutex mu_;
  std::vector<std::string> events_;
  std::map<std::string, std::pair<int, int>> writes_;
};

// An installation before a run, the database a run without faults writes
// from it, and the checks of a run that met a fault.
class Sweep {
 protected:
  // installed: the installation with the list in place; served: the list
  // the server sends (Skedwise).
  void Prepare(const ProgramTraits& t, MemEnv installed, const std::string& served) {
    traits_ = &t;
    start_ = std::move(installed);
    start_.readSize = kReadSize;
    const std::string listPath = start_.Sub(kScheduleList);
    const std::string oldList = start_.ReadFile(listPath);
    ASSERT_FALSE(oldList.empty());
    ASSERT_TRUE(oldList != served);
    start_.pages[kScheduleListAddress.byDefault] = {200, served};
    database_ = MakePath(start_.root(), t.dbFilePattern);

    // A run without faults: its database is what every successful run must
    // write; its settings file and report are the state each run starts
    // from, with the old list and database in place.
    MemEnv clean = start_;
    RunResult r = RunOnce(t, clean);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    ASSERT_TRUE(r.warnings.empty()) << r.warnings[0];
    ASSERT_GT(r.recordsWritten, 20);
    expected_ = clean.ReadFile(database_);
    // A successful run leaves the list it converted: Skedwise the one it
    // downloaded.
    if (&t == &kSkedwiseTraits) {
      ASSERT_TRUE(clean.ReadFile(listPath) == served);
      afterSuccess_[listPath] = served;
    }
    start_ = clean;
    start_.hostMessages.clear();
    start_.WriteFile(listPath, oldList);
    start_.WriteFile(database_, kOldDatabase);
  }

  // One run with operation n of the kind failing (or the disk full after
  // space bytes, when n is 0); false when the run met no fault.
  bool RunWithFault(int n, Op kind, uint64_t space, const std::string& what) {
    MemEnv mem = start_;
    FaultEnv env(mem);
    if (n > 0) env.FailNth(n, kind);
    if (n == 0) env.DiskFull(space);
    RunResult r = RunOnce(*traits_, env);
    if (!env.faultMet()) {
      EXPECT_EQ(r.exitCode, 0) << r.error;
      EXPECT_TRUE(mem.ReadFile(database_) == expected_);
      return false;
    }
    const std::string fault = n > 0 ? what + ": " + env.fault() : what;
    CheckRun(r, mem, fault);
    if (n == 0 && r.exitCode == kExitRunFailed) {
      EXPECT_NE(r.error.find("No space left on device"), std::string::npos) << r.error;
    }
    ++outcomes_[r.exitCode != kExitDone ? "failed" : r.warnings.empty() ? "unharmed" : "warned"];
    return true;
  }

  // Checks one run that met a fault (or a full disk).
  void CheckRun(const RunResult& r, const MemEnv& env, const std::string& what) {
    SCOPED_TRACE(what);
    for (const auto& [path, bytes] : env.files())
      EXPECT_EQ(path.find(".tmp"), std::string::npos) << "left behind: " << path;
    if (r.exitCode == kExitRunFailed) {
      EXPECT_FALSE(r.error.empty());
      EXPECT_TRUE(env.hostMessages.empty()) << "the host was told of a failed run";
      // Everything is as it was before the run, the list too: a downloaded
      // list replaces the old one only after the database has.
      for (const auto& [path, bytes] : start_.files())
        EXPECT_TRUE(env.ReadFile(path) == bytes) << path << " changed";
      EXPECT_EQ(env.files().size(), start_.files().size()) << "a file was added or removed";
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
    // The downloaded list replaces the old one after the database; when that
    // fails, a warning says so and the old list stays.
    bool listKept = false;
    // What is known of the list, when it cannot be written, goes (with a
    // warning) rather than describe another list.
    bool factsGone = false;
    for (const std::string& w : r.warnings) {
      listKept |= w.find("the list file was not replaced") != std::string::npos;
      factsGone |= w.find("what is known of the list (its season, its download) was not saved") != std::string::npos;
    }
    for (const auto& [path, bytes] : start_.files()) {
      if (path == database_ || path.find("YSKEMissingLocations") != std::string::npos) continue;
      if (factsGone && path.find("YSKElist.ini") != std::string::npos) {
        EXPECT_EQ(env.files().count(path), 0u) << path << " describes another list";
        continue;
      }
      auto changed = afterSuccess_.find(path);
      const bool replaced = changed != afterSuccess_.end() && !(listKept && path.find("YSKElist") != std::string::npos);
      EXPECT_TRUE(env.ReadFile(path) == (replaced ? changed->second : bytes))
          << path << " is not as a successful run leaves it";
    }
  }

  const ProgramTraits* traits_ = nullptr;
  MemEnv start_;
  std::string database_;
  std::string expected_;
  std::map<std::string, std::string> afterSuccess_;  // files a successful run replaces
  std::map<std::string, int> outcomes_;
};

// The sample installation with an older list in place: the first half of
// the sample list's lines.
MemEnv SampleWithOlderList(std::string* sampleList) {
  MemEnv env;
  testing::CopyTree(ZW_SAMPLE_INSTALL_DIR, env, env.root());
  const std::string listPath = env.Sub(kScheduleList);
  *sampleList = env.ReadFile(listPath);
  size_t cut = 0;
  for (int line = 0; line < 130; ++line) cut = sampleList->find('\n', cut) + 1;
  env.WriteFile(listPath, sampleList->substr(0, cut));
  return env;
}

class FaultSweep : public Sweep, public ::testing::TestWithParam<const ProgramTraits*> {
 protected:
  void SetUp() override {
    std::string sampleList;
    MemEnv installed = SampleWithOlderList(&sampleList);
    Prepare(*GetParam(), std::move(installed), sampleList);
  }
};

TEST_P(FaultSweep, EveryOperationFailingInTurn) {
  // A run without a fault meets every kind of operation that the sweep fails,
  // and reads each list in several pieces.
  {
    MemEnv mem = start_;
    FaultEnv env(mem);
    ASSERT_EQ(RunOnce(*GetParam(), env).exitCode, 0);
    for (Op kind : {Op::kOpen, Op::kRead, Op::kCreate, Op::kWrite, Op::kCommit, Op::kNotify, Op::kThread})
      EXPECT_GT(env.count(kind), 0) << static_cast<int>(kind);
    const std::string list = start_.ReadFile(
        start_.Sub(GetParam() == &kSkedwiseTraits ? kScheduleList : "Data/Skedwise/InputList/MWList.txt"));
    EXPECT_GT(env.count(Op::kRead), static_cast<int>(list.size() / kReadSize));
    if (GetParam() == &kSkedwiseTraits) {
      EXPECT_GT(env.count(Op::kHttp), 0);
      EXPECT_GT(env.count(Op::kFolder), 0);
    }
  }
  int n = 1;
  for (;; ++n) {
    ASSERT_LT(n, 5000) << "the sweep does not end";
    if (!RunWithFault(n, Op::kAny, 0, "operation " + std::to_string(n))) break;
  }
  // The sweep went through the whole run: failures, warnings and faults that
  // a retry or a fresh read overcame.
  RecordProperty("operations", n);
  EXPECT_GT(outcomes_["failed"], 0);
  EXPECT_GT(outcomes_["warned"], 0);
  for (const auto& [outcome, count] : outcomes_) RecordProperty(outcome, count);
}

// A view that throws once the list is part-way converted, while the workers
// are busy: an exception that the conversion does not expect.
struct ThrowingView : NullRunView {
  void SetStatusLine(std::string_view text) override { statusLine = text; }
  void SetProgress(int position) override {
    if (position > 100 && position < 200) throw std::runtime_error("the view broke");
  }
  std::string statusLine;
};

// The run fails as for a fault it knows: said on the status line and in the
// result, exit status 1, every file as it was.
TEST_P(FaultSweep, AnExceptionInTheConversionFailsTheRun) {
  for (int threads : {1, 2, 8}) {
    SCOPED_TRACE(threads);
    MemEnv mem = start_;
    RunState run(ConverterOf(*GetParam()));
    std::unique_ptr<Settings> settings = testing::PrepareAsMain(run, mem, kHost);
    ThrowingView view;
    RunRequest request;
    request.threads = threads;
    const RunResult r = ExecuteRun(run, request, *settings, view, mem);
    EXPECT_EQ(r.exitCode, kExitRunFailed);
    EXPECT_EQ(r.error, "the conversion failed: the view broke; the old database is kept");
    EXPECT_EQ(view.statusLine, r.error);
    CheckRun(r, mem, "a throw in the conversion");
  }
}

TEST_P(FaultSweep, DiskFillingUp) {
  for (uint64_t space = 0;; space += 4096) {
    ASSERT_LT(space, 1u << 24);
    if (!RunWithFault(0, Op::kAny, space, std::to_string(space) + " bytes free")) break;
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, FaultSweep,
                         ::testing::Values(&kSkedwiseTraits, &kTowerwiseTraits),
                         [](const auto& info) { return std::string(info.param->displayName); });

// ---- a schedule list large enough for the database to be written ahead

constexpr int kGrownLines = 10000;
// Unless ZW_FULL_SWEEP=1: faults tried per kind of operation, spread over
// all of that kind, and over the writes of the database alone (most writes
// are the download's); disk sizes spread over all the bytes written.
// The thread sanitizer, which looks for races rather than faults and runs
// each run many times slower, takes a smaller sample.
#if defined(__SANITIZE_THREAD__)
constexpr int kSamplesPerKind = 2;
constexpr int kDatabaseWriteSamples = 3;
constexpr int kDiskSamples = 4;
#else
constexpr int kSamplesPerKind = 4;
constexpr int kDatabaseWriteSamples = 6;
constexpr int kDiskSamples = 8;
#endif

// The n of each kind's sample: the first, the last and evenly between.
std::vector<int> Spread(int count, int samples) {
  std::set<int> picked;
  for (int i = 0; i < samples && count > 0; ++i)
    picked.insert(1 + static_cast<int>(static_cast<long long>(count - 1) * i / (samples - 1)));
  return {picked.begin(), picked.end()};
}

// In order: the database is written ahead while the list is read and
// committed at the end. One line out of order at the end: what was written
// ahead is dropped and the whole table written anew.
class LargeFaultSweep : public Sweep, public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    std::string sampleList;
    MemEnv installed = SampleWithOlderList(&sampleList);
    std::string grown = testing::GrowScheduleList(sampleList, kGrownLines);
    if (GetParam()) {
      // The sample's first data line, below every grown frequency.
      const std::string first = testing::GrowScheduleList(sampleList, 1, 500);
      grown += first.substr(first.rfind('\n', first.size() - 2) + 1);
    }
    Prepare(kSkedwiseTraits, std::move(installed), grown);
  }
};

TEST_P(LargeFaultSweep, OperationsFailing) {
  // A run without a fault: how many operations of each kind it makes; the
  // database is started while the list is still being read, and once more
  // when a line came out of order.
  std::map<Op, int> counts;
  std::pair<int, int> databaseWrites;
  {
    MemEnv mem = start_;
    NotingEnv env(mem);
    const RunResult clean = RunOnce(kSkedwiseTraits, env);
    ASSERT_EQ(clean.exitCode, 0) << clean.error;
    for (Op kind : {Op::kOpen, Op::kRead, Op::kCreate, Op::kWrite, Op::kCommit, Op::kRemove, Op::kFolder,
                    Op::kNotify, Op::kHttp, Op::kThread})
      counts[kind] = env.count(kind);
    counts[Op::kAny] = env.count(Op::kAny);
    databaseWrites = env.WritesTo(database_);
    ASSERT_GT(databaseWrites.second - databaseWrites.first, 10);
    // Written ahead: the database is started before the parse has ended
    // (and saved the report); a line out of order starts it once more.
    const std::vector<std::string> events = env.events();
    const int starts = static_cast<int>(std::count(events.begin(), events.end(), "create " + database_));
    EXPECT_EQ(starts, GetParam() ? 2 : 1);
    const std::string report = start_.Sub("Data/Skedwise/InputList/YSKEMissingLocations.txt");
    ASSERT_GE(env.At("commit " + report), 0);
    EXPECT_LT(env.At("create " + database_), env.At("commit " + report)) << "the database was not written ahead";
  }
  if (FullSweep()) {
    for (int n = 1;; ++n) {
      ASSERT_LT(n, 100000) << "the sweep does not end";
      if (!RunWithFault(n, Op::kAny, 0, "operation " + std::to_string(n))) break;
    }
  } else {
    std::set<std::pair<Op, int>> faults;
    for (const auto& [kind, count] : counts) {
      if (kind == Op::kAny) continue;
      for (int n : Spread(count, kSamplesPerKind)) faults.emplace(kind, n);
    }
    const auto [first, last] = databaseWrites;
    for (int n : Spread(last - first + 1, kDatabaseWriteSamples)) faults.emplace(Op::kWrite, first + n - 1);
    for (const auto& [kind, n] : faults)
      RunWithFault(n, kind, 0, "operation " + std::to_string(n) + " of kind " + std::to_string(static_cast<int>(kind)));
  }
  EXPECT_GT(outcomes_["failed"], 0);
  for (const auto& [outcome, count] : outcomes_) RecordProperty(outcome, count);
}

TEST_P(LargeFaultSweep, DiskFillingUp) {
  uint64_t written = 0;
  {
    MemEnv mem = start_;
    FaultEnv env(mem);
    const RunResult clean = RunOnce(kSkedwiseTraits, env);
    ASSERT_EQ(clean.exitCode, 0) << clean.error;
    for (size_t n : env.writeSizes()) written += n;
  }
  const uint64_t step = FullSweep() ? 4096 : written / kDiskSamples;
  for (uint64_t space = 0; space <= written + step; space += step) {
    if (!RunWithFault(0, Op::kAny, space, std::to_string(space) + " bytes free")) break;
  }
}

INSTANTIATE_TEST_SUITE_P(GrownScheduleList, LargeFaultSweep, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "LineOutOfOrder" : "InOrder"); });

// ---- lists long enough for every part of a run to start threads: the
// pool and city indexes, the table builder, the database writer and the
// list's workers

class ThreadStartSweep : public Sweep, public ::testing::TestWithParam<const ProgramTraits*> {
 protected:
  void SetUp() override {
    std::string sampleList;
    MemEnv installed = SampleWithOlderList(&sampleList);
    const std::string mwList = installed.Sub("Data/Skedwise/InputList/MWList.txt");
    installed.WriteFile(mwList, testing::MixedList(installed.ReadFile(mwList), 7));
    Prepare(*GetParam(), std::move(installed), testing::GrowScheduleList(sampleList, 12000));
  }
};

// The kth thread start of a run refused, for every k up to the starts the
// run makes, and every start refused: the part that asked does its work on
// the threads it has, and the run writes the same database without a word.
TEST_P(ThreadStartSweep, EveryThreadStartRefusedInTurn) {
  int starts;
  {
    MemEnv mem = start_;
    FaultEnv env(mem);
    ASSERT_EQ(RunOnce(*GetParam(), env).exitCode, 0);
    starts = env.count(Op::kThread);
    ASSERT_GT(starts, 1) << "the run starts too few threads to refuse";
  }
  // Which parts get threads depends on when the others end theirs, so a
  // run may make a start more or less than the one counted.
  int k = 1;
  for (;; ++k) {
    ASSERT_LT(k, 10 * starts) << "the sweep does not end";
    MemEnv mem = start_;
    FaultEnv env(mem);
    env.FailNth(k, Op::kThread);
    const RunResult r = RunOnce(*GetParam(), env);
    if (!env.faultMet() && k > starts) break;
    SCOPED_TRACE("thread start " + std::to_string(k) + " refused");
    EXPECT_EQ(r.exitCode, kExitDone) << r.error;
    EXPECT_TRUE(r.warnings.empty()) << r.warnings[0];
    EXPECT_TRUE(mem.ReadFile(database_) == expected_) << "a refused start changed the database";
    CheckRun(r, mem, "a refused thread start");
  }
  RecordProperty("thread_starts", starts);
  MemEnv mem = start_;
  FaultEnv env(mem);
  env.FailAll(Op::kThread);
  const RunResult r = RunOnce(*GetParam(), env);
  EXPECT_EQ(r.exitCode, kExitDone) << r.error;
  EXPECT_EQ(mem.threads.started(), 0);
  EXPECT_TRUE(mem.ReadFile(database_) == expected_) << "a run without threads wrote another database";
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ThreadStartSweep, ::testing::Values(&kSkedwiseTraits, &kTowerwiseTraits),
                         [](const auto& info) { return std::string(info.param->displayName); });

}  // namespace
}  // namespace zw
