#include "shell/run_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "common/path.h"
#include "shell/summary.h"
#include "shell/test_run.h"
#include "testing/fault_env.h"
#include "mwlist/test_lines.h"
#include "sked/test_lines.h"
#include "testing/mem_env.h"
#include "sked/skedwise.h"
#include "mwlist/towerwise.h"
#include "registry/converters.h"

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
  RunState run(kTowerwise);
  run.installDir = "/inst";
  PrepareRun(run, s);
  EXPECT_EQ(run.web.Of(kMwListSiteAddress), "https://mw.example");
  EXPECT_EQ(run.listUrl, "https://mw.example/list.php");
  EXPECT_EQ(run.workDir, MakePath("/inst", "\\Data\\Skedwise"));

  RunState sked(kSkedwise);
  PrepareRun(sked, s);
  EXPECT_EQ(sked.listUrl, "http://www.yske.example/ndxc/is/bib12.txt");
}

// One station line of each program's list.
std::string OneStation(const ProgramTraits& t) {
  if (&t == &kSkedwiseTraits) return testing::TypicalLine().str() + "\r\n";
  return "    9990600-1800     67D  DLF Mainflingen                         de     200.5\r\n";
}

void WriteList(testing::MemEnv& env, const ProgramTraits& t) {
  env.WriteFile(env.Sub(&t == &kSkedwiseTraits ? "Data/Skedwise/InputList/YSKElist.txt"
                                                        : "Data/Skedwise/InputList/MWList.txt"),
                OneStation(t));
}

TEST(RunSequence, RunWritesTheDatabaseAndSavesTheAddress) {
  testing::MemEnv env;
  WriteList(env, kSkedwiseTraits);
  MemorySettings s;
  RunState run(kSkedwise);
  run.installDir = env.root();
  run.time = RunTime{0x52A0C4F1, "05.Dec.2013"};
  PrepareRun(run, s);
  NullRunView view;
  RunRequest req;
  req.url = "http://lists.example/sked/a13.txt";
  SkedwiseRunOf(run).download = false;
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
  RunState run(kTowerwise);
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
    RunState run(kSkedwise);
    run.installDir = env.root();
    PrepareRun(run, s);
    NullRunView view;
    RunRequest req;
    SkedwiseRunOf(run).download = false;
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

// A run over env with the settings in env's files, the host window set,
// the list not fetched, and the program's own option ownOption when given.
RunResult RunWith(const ProgramTraits& t, Env& env, RunRequest req = {}, const char* ownOption = nullptr) {
  RunState run(ConverterOf(t));
  run.hostWindow = 0x42;
  run.installDir = env.FindInstallDir();
  run.settingsPath = MakePath(run.installDir, t.iniFileName);
  std::string timeError;
  EXPECT_TRUE(CurrentRunTime(env, &run.time, &timeError)) << timeError;
  std::unique_ptr<Settings> settings = env.OpenSettings(run.settingsPath);
  PrepareRun(run, *settings);
  testing::TakeOwnOption(run, req, "no-download");  // Skedwise's
  if (ownOption != nullptr) {
    EXPECT_TRUE(testing::TakeOwnOption(run, req, ownOption)) << ownOption;
  }
  NullRunView view;
  return ExecuteRun(run, req, *settings, view, env);
}

// A list that is not there, not a plain file, or holds no station line ends
// the run: exit 1, the list named with the reason, the old database byte
// for byte, the host not told.
TEST(RunSequence, BadListsFailTheRunAndKeepTheDatabase) {
  struct Case {
    const char* name;
    enum { kMissing, kFolder, kFifo, kBytes } kind;
    std::string bytes;
    std::string said;  // after the list's path
  } cases[] = {
      {"missing", Case::kMissing, "", ": No such file or directory; nothing was converted, the old database is kept"},
      {"folder", Case::kFolder, "", ": it is a folder; nothing was converted, the old database is kept"},
      {"FIFO", Case::kFifo, "", ": it is not a plain file; nothing was converted, the old database is kept"},
      {"empty", Case::kBytes, "", " holds no station lines; the old database is kept"},
      {"HTML", Case::kBytes, "<html><body>\r\n<p>Maintenance until 6 pm</p>\r\n</body></html>\r\n",
       " holds no station lines; the old database is kept"},
      {"binary", Case::kBytes, std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0", 24) +
                                   std::string(3000, '\x90'),
       " holds no station lines; the old database is kept"},
      // Read as long lines, which would give a record or two.
      {"lines ending in CR alone", Case::kBytes, "",
       " holds no station lines that can be read: its lines end in a carriage return alone, without a line "
       "feed; nothing was converted, the old database is kept"},
  };
  for (const ProgramTraits* t : {&kSkedwiseTraits, &kTowerwiseTraits}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(t->displayName) + ", " + c.name);
      testing::MemEnv env;
      const std::string list = env.Sub(t == &kSkedwiseTraits ? "Data/Skedwise/InputList/YSKElist.txt"
                                                                         : "Data/Skedwise/InputList/MWList.txt");
      const std::string db = MakePath(env.root(), t->dbFilePattern);
      env.WriteFile(db, "the good database");
      env.AddFolder(env.Sub("Data/Skedwise/InputList"));
      if (c.kind == Case::kFolder) env.AddFolder(list);
      if (c.kind == Case::kFifo) env.AddSpecial(list);
      std::string bytes = c.bytes;
      if (c.said.find("carriage return") != std::string::npos)
        for (int i = 0; i < 5; ++i) bytes += OneStation(*t).substr(0, OneStation(*t).size() - 2) + "\r";
      if (c.kind == Case::kBytes) env.WriteFile(list, bytes);
      const std::string prefix = c.kind == Case::kMissing ? "cannot open " : c.kind == Case::kBytes ? "" : "cannot read ";
      RunResult r = RunWith(*t, env);
      EXPECT_EQ(r.exitCode, kExitRunFailed);
      EXPECT_EQ(r.error, prefix + list + c.said);
      EXPECT_EQ(env.ReadFile(db), "the good database");
      EXPECT_TRUE(env.hostMessages.empty());
      if (c.kind == Case::kBytes) {
        EXPECT_EQ(env.ReadFile(list), bytes);
      }
    }
  }
}

// A list with line feeds whose lines partly end in CR alone is read as
// before (a lone CR stays in its line, which runs on into the next), and the
// run says how many such lines there were: a warning, counted in the summary.
TEST(RunSequence, LinesEndingInCrAloneAmongLineFeedsAreAWarning) {
  for (const ProgramTraits* t : {&kSkedwiseTraits, &kTowerwiseTraits}) {
    SCOPED_TRACE(t->displayName);
    const std::string station = OneStation(*t).substr(0, OneStation(*t).size() - 2);
    std::string plain, mixed;
    for (int i = 0; i < 10; ++i) {
      plain += station + "\r\n";
      mixed += station + (i % 2 == 0 ? "\r" : "\r\n");  // five lone CRs
    }
    mixed += station + "\r\r\n" + station + "\r";  // a CR before a line end, and at the end: not counted
    std::vector<RunResult> runs;
    std::string path;
    for (const std::string* list : {&plain, &mixed}) {
      testing::MemEnv env;
      path = env.Sub(t == &kSkedwiseTraits ? "Data/Skedwise/InputList/YSKElist.txt"
                                                      : "Data/Skedwise/InputList/MWList.txt");
      env.WriteFile(path, *list);
      runs.push_back(RunWith(*t, env));
      EXPECT_EQ(runs.back().exitCode, kExitDone) << runs.back().error;
    }
    const RunResult& r = runs[1];
    ASSERT_EQ(r.warnings.size(), runs[0].warnings.size() + 1);
    EXPECT_EQ(std::count(r.warnings.begin(), r.warnings.end(),
                         path + ": 5 lines end in a CR alone and were read as part of the line before them"),
              1);
    const std::string counted = "the run had " + std::to_string(r.warnings.size()) +
                                (r.warnings.size() == 1 ? " warning," : " warnings,");
    EXPECT_NE(FormatSummary(*t, r, "").find(counted), std::string::npos) << FormatSummary(*t, r, "");
  }
}

// A list that changes while it is read fails the run as a list that cannot
// be read: fewer or more bytes come in than its size said at the start, or
// its size or time of change is not what it was.
class ChangingListEnv : public testing::MemEnv {
 public:
  enum How { kShorter, kLonger, kTouched, kGrown };
  std::string list;
  How how = kShorter;

  std::unique_ptr<InputFile> OpenInput(const std::string& path, std::string* err) override {
    if (path != list) return MemEnv::OpenInput(path, err);
    std::string bytes = ReadFile(path);
    if (how == kShorter) bytes.resize(bytes.size() / 2);
    if (how == kLonger) bytes += bytes;
    return std::make_unique<StringInput>(bytes);
  }
  FileInfo Stat(const std::string& path) override {
    FileInfo info = MemEnv::Stat(path);
    // Looked at when the list is opened and again at its end.
    // Each look after the first sees it changed again.
    if (path == list) {
      if (how == kTouched) info.modified += statsOfList_;
      if (how == kGrown) info.size += static_cast<uint64_t>(statsOfList_);
      ++statsOfList_;
    }
    return info;
  }

 private:
  int statsOfList_ = 0;
};

TEST(RunSequence, ListChangedWhileReadFailsTheRun) {
  struct Case {
    ChangingListEnv::How how;
    const char* said;  // after the list's path
  } cases[] = {
      {ChangingListEnv::kShorter, " changed while it was read (%1 bytes at the start, %2 read)"},
      {ChangingListEnv::kLonger, " changed while it was read (%1 bytes at the start, %3 read)"},
      {ChangingListEnv::kTouched, " changed while it was read (its size or time of change is not what it was at the start)"},
      {ChangingListEnv::kGrown, " changed while it was read (its size or time of change is not what it was at the start)"},
  };
  // Skedwise's list also in comma-separated form, which is read whole.
  const std::string csv = "frequency,time,days,stationName\r\n6005,1200-1400,1234567,DEUTSCHE WELLE\r\n";
  for (int form = 0; form < 3; ++form) {
    const ProgramTraits* t = form == 1 ? &kTowerwiseTraits : &kSkedwiseTraits;
    for (const Case& c : cases) {
      // A row form looks at the list's size twice before it reads: this env
      // would have it grown before the read.
      if (form == 2 && c.how == ChangingListEnv::kGrown) continue;
      SCOPED_TRACE(std::string(t->displayName) + (form == 2 ? " CSV" : "") + ", case " + std::to_string(c.how));
      ChangingListEnv env;
      env.list = env.Sub(t == &kSkedwiseTraits ? "Data/Skedwise/InputList/YSKElist.txt"
                                                           : "Data/Skedwise/InputList/MWList.txt");
      env.how = c.how;
      std::string list = form == 2 ? csv : "";
      for (int i = 0; i < 40 && form != 2; ++i) list += OneStation(*t);  // CR LF line ends: bytes are counted as read
      env.WriteFile(env.list, list);
      const std::string db = MakePath(env.root(), t->dbFilePattern);
      const std::string report = env.Sub("Data/Skedwise/InputList/YSKEMissingLocations.txt");
      env.WriteFile(db, "the good database");
      env.WriteFile(report, "the old report\n");
      RunResult r = RunWith(*t, env);
      std::string said = c.said;
      auto put = [&](const char* mark, size_t n) {
        if (size_t at = said.find(mark); at != std::string::npos) said.replace(at, 2, std::to_string(n));
      };
      put("%1", list.size());
      put("%2", list.size() / 2);
      put("%3", list.size() * 2);
      EXPECT_EQ(r.exitCode, kExitRunFailed);
      EXPECT_EQ(r.error, env.list + said + "; nothing was converted, the old database is kept");
      EXPECT_EQ(env.ReadFile(db), "the good database");
      EXPECT_EQ(env.ReadFile(report), "the old report\n");
      EXPECT_TRUE(env.hostMessages.empty());
    }
  }
}

// A run that fails at the database write changes no file: the
// missing-locations report of its parse is not put in place, the previous
// generation is not touched, and no temporary file stays.
TEST(RunSequence, FailedWriteLeavesTheReportAndTheKeptFiles) {
  testing::MemEnv env;
  // A line whose site no city places, for a report line.
  env.WriteFile(env.Sub("Data/Skedwise/InputList/YSKElist.txt"),
                testing::TypicalLine().NoCoords().Site("Nowhere").str() + "\r\n");
  env.WriteFile(env.Sub("Data/CityList.bin"), std::string(56, '\0'));
  const std::string report = env.Sub("Data/Skedwise/InputList/YSKEMissingLocations.txt");
  env.WriteFile(report, "the old report\n");
  env.WriteFile(env.Sub("Data/Skedwise/Previous/FrqData0C.bin"), "kept");
  env.AddFolder(env.Sub("Data/FrqData0C.bin"));  // cannot be replaced
  auto before = env.files();
  RunResult r = RunWith(kSkedwiseTraits, env);
  EXPECT_EQ(r.exitCode, kExitRunFailed);
  EXPECT_EQ(r.error, "cannot replace " + env.Sub("Data/FrqData0C.bin") + ": it is not a plain file");
  auto after = env.files();
  after.erase(env.Sub("Skedwise.ini"));  // the list address is saved in any case
  EXPECT_TRUE(after == before);
  EXPECT_TRUE(env.hostMessages.empty());

  // The same run with a database file that can be replaced puts the report in place.
  env.Remove(env.Sub("Data/FrqData0C.bin"));
  r = RunWith(kSkedwiseTraits, env);
  ASSERT_EQ(r.exitCode, kExitDone) << r.error;
  EXPECT_EQ(r.filesNotes, std::vector<std::string>{MissingLocationsNote(1, 0, report)});
  EXPECT_EQ(env.ReadFile(report), testing::TypicalLine().NoCoords().Site("Nowhere").str() + "\n");
}

// A list whose every station the pool holds is a good list: the run writes
// a database without them.
TEST(RunSequence, ListOfPoolStationsOnlyIsNoFailure) {
  testing::MemEnv env;
  const std::string line = testing::MwLine{.freq = "999", .lat = "50.0", .lon = "10.0"}.Text() + "\r\n";
  env.WriteFile(env.Sub("Data/Skedwise/InputList/MWList.txt"), line);
  RunResult first = RunWith(kTowerwiseTraits, env, {}, "no-pool-filter");
  ASSERT_EQ(first.exitCode, 0) << first.error;
  // The converted station becomes the host's pool.
  env.WriteFile(env.Sub("Data/FrqData00.dat"), env.ReadFile(env.Sub("Data/FrqData0D.bin")));
  ASSERT_EQ(env.ReadFile(env.Sub("Data/FrqData00.dat")).size(), 2 * 348u);

  RunResult r = RunWith(kTowerwiseTraits, env);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(env.ReadFile(env.Sub("Data/FrqData0D.bin")).size(), 348u);
  EXPECT_EQ(r.lines.Count(LineFate::kInPool), 1);
}

// Temporary files that a stopped run left beside the files the program
// replaces go with the next run; other names stay.
TEST(RunSequence, LeftoverTemporaryFilesAreRemovedByTheNextRun) {
  testing::MemEnv env;
  WriteList(env, kSkedwiseTraits);
  const std::vector<std::string> own = {"Data/FrqData0C.bin.tmpA1b2C3", "Data/FrqData0C.bin.tmp4711_0",
                                        "Data/Skedwise/InputList/YSKElist.txt.tmpXyZ123",
                                        "Skedwise.ini.tmp12_3"};
  const std::vector<std::string> others = {"Data/FrqData0D.bin.tmpA1b2C3", "Data/notes.tmp",
                                           "Data/FrqData0C.bin.bak"};
  for (const std::string& f : own) env.WriteFile(env.Sub(f), std::string(5000, 'x'));
  for (const std::string& f : others) env.WriteFile(env.Sub(f), "keep");
  RunResult r = RunWith(kSkedwiseTraits, env);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  for (const std::string& f : own) EXPECT_FALSE(env.FileExists(env.Sub(f))) << f;
  for (const std::string& f : others) EXPECT_EQ(env.ReadFile(env.Sub(f)), "keep") << f;
}

// Only web addresses are taken, and a refused one is not saved.
TEST(RunSequence, OnlyWebAddressesAreTaken) {
  struct Case {
    const char* url;
    bool taken;
  } cases[] = {{"ftp://lists.example/a13.txt", false}, {"file:///etc/passwd", false},
               {"lists.example/a13.txt", false},       {"httpx://lists.example/a13.txt", false},
               {"HTTPS://LISTS.EXAMPLE/A13.TXT", true}, {"http://lists.example/a13.txt", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    testing::MemEnv env;
    WriteList(env, kSkedwiseTraits);
    env.WriteFile(env.Sub("Data/FrqData0C.bin"), "old");
    RunRequest req;
    req.url = c.url;
    RunResult r = RunWith(kSkedwiseTraits, env, req);
    if (c.taken) {
      EXPECT_EQ(r.exitCode, 0) << r.error;
      continue;
    }
    EXPECT_EQ(r.exitCode, kExitRunFailed);
    EXPECT_EQ(r.error, std::string("the list address \"") + c.url +
                           "\" is not an http:// or https:// address; nothing was converted");
    EXPECT_FALSE(env.FileExists(env.Sub("Skedwise.ini")));
    EXPECT_EQ(env.ReadFile(env.Sub("Data/FrqData0C.bin")), "old");
  }
}

// A settings file that cannot be saved is a warning; the file stays whole.
TEST(RunSequence, FailedSettingsSaveIsAWarningAndLeavesTheFile) {
  testing::MemEnv mem;
  WriteList(mem, kSkedwiseTraits);
  const std::string ini = mem.Sub("Skedwise.ini");
  const std::string old = "[URL]\r\nYSKElist=http://old.example/sked/b12.txt\r\n[Addresses]\r\nNewsPage=x\r\n";
  mem.WriteFile(ini, old);
  testing::FaultEnv env(mem);
  env.FailNth(1, testing::Op::kCreate);  // the settings file's replacement comes first
  RunRequest req;
  req.url = "http://new.example/sked/" + std::string(200, 'a') + ".txt";
  RunResult r = RunWith(kSkedwiseTraits, env, req);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  ASSERT_FALSE(r.warnings.empty());
  EXPECT_EQ(r.warnings[0], "the list address was not saved: cannot create a file beside " + ini +
                               ": No space left on device");
  EXPECT_EQ(mem.ReadFile(ini), old);
  EXPECT_EQ(mem.ListFiles(mem.root(), "Skedwise.ini").size(), 1u);
}

}  // namespace
}  // namespace zw
