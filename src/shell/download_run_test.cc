// Whole Skedwise runs whose download goes wrong, against the test server on
// 127.0.0.1 and the platform's files: each ends the run with its own code
// and words, and the list and the database stay as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/path.h"
#include "download/list_downloader.h"
#include "download/testing/list_server.h"
#include "download/testing/test_transport.h"
#include "shell/previous_generation.h"
#include "shell/run_sequence.h"
#include "sked/test_lines.h"
#include "testing/recording_view.h"
#include "testing/test_util.h"
#include "sked/skedwise.h"

namespace zw {
namespace {

using testing::ListSite;
using testing::ReadFile;
using testing::RecordingView;
using testing::TempDir;
using testing::WriteFile;

constexpr const char* kHead = "YSKE schedule list\r\n";

std::string StationLine(int i) {
  return testing::TypicalLine().Khz(std::to_string(5000 + i)).str() + "\r\n";
}

// A list of n station lines.
std::string ScheduleList(int n) {
  std::string list = kHead;
  for (int i = 0; i < n; ++i) list += StationLine(i);
  return list;
}

// The platform's files, and the host's completion messages noted instead of sent.
class HostNotingEnv : public testing::PlatformTestEnv {
 public:
  bool NotifyHost(uint32_t, uint32_t, uint32_t, uint32_t records, std::string*) override {
    told.push_back(records);
    return true;
  }
  std::vector<uint32_t> told;
};

class DownloadRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<ListSite>();
    ASSERT_EQ(server_->error(), "");
    run_.installDir = work_.Sub("inst");
    run_.settingsPath = MakePath(run_.installDir, kSkedwiseTraits.iniFileName);
    list_ = MakePath(run_.installDir, "\\Data\\Skedwise\\InputList\\YSKElist.txt");
    database_ = MakePath(run_.installDir, "\\Data\\FrqData0C.bin");
    // An installation after a good run: its list and its database.
    WriteFile(server_->File("/old/bib12.txt"), ScheduleList(2));
    RunResult first = Run(server_->Url("/old/bib12.txt"));
    ASSERT_EQ(first.exitCode, kExitDone) << first.error;
    ASSERT_EQ(ReadFile(list_), ScheduleList(2));
    oldDatabase_ = ReadFile(database_);
    ASSERT_EQ(oldDatabase_.size(), 3 * 348u);
  }

  RunResult Run(const std::string& url, int timeoutSeconds = 0, bool downloadAnyway = false,
                bool download = true) {
    RunState run(kSkedwise);
    run.installDir = run_.installDir;
    run.settingsPath = run_.settingsPath;
    run.time = RunTime{0x52A0C4F1, "05.Dec.2013"};
    run.hostWindow = 0x1234;
    std::unique_ptr<Settings> settings = env_.OpenSettings(run.settingsPath);
    PrepareRun(run, *settings);
    RunRequest request;
    request.url = url;
    SkedwiseRun& own = SkedwiseRunOf(run);
    own.timeoutSeconds = timeoutSeconds;
    own.download = download;
    own.downloadAnyway = downloadAnyway;
    view_ = RecordingView();
    return ExecuteRun(run, request, *settings, view_, env_);
  }

  // Nothing of the installation has changed, and no temporary file is left.
  void ExpectUnchanged() {
    EXPECT_EQ(ReadFile(list_), ScheduleList(2));
    EXPECT_EQ(ReadFile(database_), oldDatabase_);
    for (const std::string& folder : {std::filesystem::path(list_).parent_path().string(),
                                      std::filesystem::path(database_).parent_path().string()})
      for (const auto& e : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }

  TempDir work_;
  HostNotingEnv env_;
  std::unique_ptr<ListSite> server_;
  RunState run_{kSkedwise};
  std::string list_, database_, oldDatabase_;
  RecordingView view_;
};

TEST_F(DownloadRunTest, BodiesThatMustNotReplaceTheList) {
  const std::string list = ScheduleList(40);
  const size_t lineEnd = std::string(kHead).size() + 3 * StationLine(0).size();
  const std::string big = ScheduleList(12000);  // past 1 MiB
  ASSERT_GT(big.size(), size_t{1} << 20);
  WriteFile(server_->File("/new/bib12.txt"), list);
  WriteFile(server_->File("/big/bib12.txt"), big);
  // Some 90 pieces of 1 KiB: sent at once, but arriving one per second on
  // the test's clock, they would take a minute and a half.
  const std::string slow = ScheduleList(1000);
  ASSERT_GT(slow.size(), size_t{90} << 10);
  WriteFile(server_->File("/slow/bib12.txt"), slow);
  const std::string json =
      "[{\"frequency\": 6005, \"time\": \"1200-1400\", \"stationName\": \"DW\"},\n"
      " {\"frequency\": 6010, \"time\": \"1200-1400\", \"stationName\": \"DW\"}]\n";
  const size_t jsonCut = json.find('\n') + 1;  // a whole line, but not the whole list
  WriteFile(server_->File("/json/bib12.txt"), json);
  WriteFile(server_->File("/csv/bib12.txt"), "frequency,times,stationName\r\n6005,1200-1400,DW\r\n");

  struct Case {
    const char* name;
    std::string target;
    std::string settings;  // the settings file's section [Download]
    int timeoutSeconds;    // as --timeout gives it
    uint64_t diskLeft;     // bytes the disk takes during the run
    int code;
    std::string said;      // in the run's error
    std::string shown;     // the status field's last text ("": not looked at)
    int64_t msPerPiece = 0;  // how long each piece of the body takes to arrive
  };
  const Case cases[] = {
      {"no length, cut in the middle of a line",
       "/new/bib12.txt?nolength=1&cut=" + std::to_string(lineEnd + 7), "", 0, UINT64_MAX,
       kDownloadIncomplete, "the last line has no line end after " + std::to_string(lineEnd + 7) + " bytes", ""},
      {"no length, a JSON list cut after a line end", "/json/bib12.txt?nolength=1&cut=" + std::to_string(jsonCut),
       "", 0, UINT64_MAX, kDownloadIncomplete,
       "the JSON list is not closed after " + std::to_string(jsonCut) + " bytes", ""},
      {"a comma-separated list without a column a row needs", "/csv/bib12.txt", "", 0, UINT64_MAX,
       kDownloadNotAList,
       "the server sent a comma-separated list that cannot be read: its first line lacks the column time "
       "(columns found: \"frequency\", \"times\", \"stationName\")",
       ""},
      {"busy, asking to wait past the time limit", "/new/bib12.txt?busy=1000&retryafter=3600",
       "TimeoutSeconds=900\n", 0, UINT64_MAX, kDownloadBusy,
       "the server is busy and asks to be asked again in 3600 seconds (Retry-After), but only",
       "GET URL FILE SERVER BUSY: asked to wait 3600 seconds, past the time limit\n"},
      {"no length, connection reset after a line end",
       "/new/bib12.txt?nolength=1&reset=" + std::to_string(lineEnd), "", 0, UINT64_MAX, kDownloadIncomplete,
       "read error after " + std::to_string(lineEnd) + " bytes", ""},
      {"trickling past the time limit of the settings file", "/slow/bib12.txt",
       "TimeoutSeconds=20\n", 0, UINT64_MAX, kDownloadTimeLimit,
       "not received within its time limit of 20 seconds, retries included",
       "GET URL FILE TIME LIMIT: not received within 20 seconds\n", 1000},
      {"trickling past the time limit of the command line", "/slow/bib12.txt?nolength=1",
       "TimeoutSeconds=500\n", 1, UINT64_MAX, kDownloadTimeLimit,
       "not received within its time limit of 1 second, retries included",
       "GET URL FILE TIME LIMIT: not received within 1 second\n", 300},
      {"larger than MaxBodyMiB, with its length", "/big/bib12.txt", "MaxBodyMiB=1\n", 0, UINT64_MAX,
       kDownloadTooLarge,
       "the body is larger than its limit of 1 MiB (Content-Length " + std::to_string(big.size()) + ")",
       "GET URL FILE TOO LARGE: more than 1 MiB\n"},
      {"larger than MaxBodyMiB, without a length", "/big/bib12.txt?nolength=1", "MaxBodyMiB=1\n", 0,
       UINT64_MAX, kDownloadTooLarge, "the body is larger than its limit of 1 MiB (more than 1048576 bytes arrived)",
       "GET URL FILE TOO LARGE: more than 1 MiB\n"},
      {"disk full during the download", "/big/bib12.txt", "", 0, 20000, kDownloadFileError,
       "the list file could not be written (cannot write " + list_ + ": No space left on device", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(run_.settingsPath, "[Download]\n" + c.settings);
    env_.DiskFull(c.diskLeft);
    env_.msPerWrite = c.msPerPiece;
    const std::string path = c.target.substr(0, c.target.find('?'));
    const int before = server_->CountRequests(path);
    const RunResult r = Run(server_->Url(c.target), c.timeoutSeconds);
    env_.DiskFull(UINT64_MAX);
    env_.msPerWrite = 0;
    EXPECT_EQ(r.exitCode, kExitRunFailed);
    EXPECT_NE(r.error.find("code " + std::to_string(c.code) + ","), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("any previous list is kept"), std::string::npos) << r.error;
    if (!c.shown.empty()) {
      EXPECT_EQ(view_.texts.empty() ? "" : view_.texts.back(), c.shown);
    }
    if (c.code == kDownloadTimeLimit) {
      EXPECT_EQ(r.error.find("; " + std::to_string(slow.size()) + " bytes had arrived"), std::string::npos)
          << "the limit ended the body, not the check after it: " << r.error;
    }
    if (c.code != kDownloadIncomplete) {
      EXPECT_EQ(server_->CountRequests(path) - before, 1) << "a limit or a full disk ends the download";
    }
    ExpectUnchanged();
  }
}

// The list downloaded replaces the old one only with the database: a run
// that fails after the download keeps both.
TEST_F(DownloadRunTest, RunFailingAfterTheDownloadKeepsTheOldList) {
  WriteFile(server_->File("/new/bib12.txt"), ScheduleList(40));
  std::filesystem::remove(database_);
  std::filesystem::create_directory(database_);  // the database cannot replace a folder
  RunResult r = Run(server_->Url("/new/bib12.txt"));
  EXPECT_EQ(r.exitCode, kExitRunFailed);
  EXPECT_NE(r.error.find(database_), std::string::npos) << r.error;
  EXPECT_EQ(ReadFile(list_), ScheduleList(2));
  EXPECT_TRUE(std::filesystem::is_directory(database_));
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(list_).parent_path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

  // Once the database can be written, the same download replaces both.
  std::filesystem::remove(database_);
  r = Run(server_->Url("/new/bib12.txt"));
  ASSERT_EQ(r.exitCode, kExitDone) << r.error;
  EXPECT_TRUE(r.listDownloaded);
  EXPECT_EQ(ReadFile(list_), ScheduleList(40));
  EXPECT_EQ(ReadFile(database_).size(), 41 * 348u);
}

// A list in titled fixed columns converts, downloaded or in place, as the
// fixed-column list of the same broadcasts does; the same lines without
// their header line, or a list in a layout that is read neither way, fail
// the run and keep the list and the database.
TEST_F(DownloadRunTest, ListsInOtherLayouts) {
  std::string titled = "B12 Example Broadcast List\r\n" + testing::TitledHeader() + "\r\n";
  std::string titledLines;
  for (int i = 0; i < 40; ++i)
    titledLines += testing::TypicalTitledLine().Khz(std::to_string(5000 + i)).Flag('x').str() + "\r\n";
  titled += titledLines;
  WriteFile(server_->File("/titled/bib12.txt"), titled);
  WriteFile(server_->File("/fixed/bib12.txt"), ScheduleList(40));
  ASSERT_EQ(Run(server_->Url("/fixed/bib12.txt")).exitCode, kExitDone);
  const std::string fixedDatabase = ReadFile(database_);

  RunResult r = Run(server_->Url("/titled/bib12.txt"));
  ASSERT_EQ(r.exitCode, kExitDone) << r.error;
  EXPECT_TRUE(r.listDownloaded);
  EXPECT_EQ(ReadFile(list_), titled);
  EXPECT_EQ(ReadFile(database_), fixedDatabase);

  // Back to the installation of SetUp.
  WriteFile(list_, ScheduleList(2));
  ASSERT_EQ(Run("", 0, false, false).exitCode, kExitDone);
  ASSERT_EQ(ReadFile(database_), oldDatabase_);

  const std::string semicolons = "6005;1200-1400;DEUTSCHE WELLE\r\n6010;1400-1600;DEUTSCHE WELLE\r\n";
  WriteFile(server_->File("/headless/bib12.txt"), kHead + titledLines);
  WriteFile(server_->File("/semicolons/bib12.txt"), semicolons);
  for (const char* path : {"/headless/bib12.txt", "/semicolons/bib12.txt"}) {
    SCOPED_TRACE(path);
    r = Run(server_->Url(path));
    EXPECT_EQ(r.exitCode, kExitRunFailed);
    EXPECT_NE(r.error.find("the server sent a list that is in no layout Skedwise reads"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("any previous list is kept"), std::string::npos) << r.error;
    ExpectUnchanged();
  }
  // In place, without a download.
  for (const std::string& list : {kHead + titledLines, semicolons}) {
    WriteFile(list_, list);
    r = Run("", 0, false, false);
    EXPECT_EQ(r.exitCode, kExitRunFailed);
    EXPECT_EQ(r.error.find(list_ + " is in no layout Skedwise reads: none of its "), 0u) << r.error;
    EXPECT_NE(r.error.find("; nothing was converted, the old database is kept"), std::string::npos) << r.error;
    EXPECT_EQ(ReadFile(list_), list);
    EXPECT_EQ(ReadFile(database_), oldDatabase_);
  }
}


// What is kept of the list beside it takes its place only after the list:
// a list that could not take its place leaves the facts of the one before.
TEST_F(DownloadRunTest, ListFactsFollowTheListInPlace) {
  const std::string facts = MakePath(run_.installDir, "\\Data\\Skedwise\\InputList\\YSKElist.ini");
  const std::string before = ReadFile(facts);
  ASSERT_NE(before.find("/old/bib12.txt"), std::string::npos) << before;
  WriteFile(server_->File("/new/bia13.txt"), "A13 list\r\n" + ScheduleList(3));
  std::filesystem::remove(list_);
  std::filesystem::create_directory(list_);  // the list cannot replace a folder
  // The list's place is taken with the database's, and the facts' after
  // it: a list that cannot take its place fails the run, and the facts
  // stay as they were.
  RunResult r = Run(server_->Url("/new/bia13.txt"));
  ASSERT_EQ(r.exitCode, kExitRunFailed) << r.error;
  EXPECT_NE(r.error.find("cannot replace " + list_), std::string::npos) << r.error;
  EXPECT_EQ(ReadFile(facts), before);

  std::filesystem::remove(list_);
  r = Run(server_->Url("/new/bia13.txt"));
  ASSERT_EQ(r.exitCode, kExitDone) << r.error;
  const std::string after = ReadFile(facts);
  EXPECT_NE(after.find("Season=\"A13\""), std::string::npos) << after;
  EXPECT_NE(after.find("Address=\"" + server_->Url("/new/bia13.txt") + "\""), std::string::npos) << after;
}

// The validators of the last request to path ("If-None-Match: ..."), joined.
std::string AskedWith(const ListSite& server, const std::string& path) {
  std::string asked;
  for (const testing::SeenRequest& r : server.Requests()) {
    if (r.target != path) continue;
    asked.clear();
    for (const std::string& h : r.headers)
      if (h.rfind("If-", 0) == 0) asked += h + "|";
  }
  return asked;
}

// A restore puts back a database that was not converted from the list the
// download facts name: the facts then describe the list in place without
// them, so that the next run fetches the list whole.
TEST_F(DownloadRunTest, ARestoreForgetsTheDownload) {
  const std::string facts = MakePath(run_.installDir, "\\Data\\Skedwise\\InputList\\YSKElist.ini");
  WriteFile(server_->File("/old/bib12.txt"), "B13 list\r\n" + ScheduleList(5));
  ASSERT_EQ(Run(server_->Url("/old/bib12.txt")).exitCode, kExitDone);
  ASSERT_NE(ReadFile(facts).find("Season=\"B13\""), std::string::npos) << ReadFile(facts);
  ASSERT_EQ(ReadFile(facts).find("LastModified=\"\""), std::string::npos) << ReadFile(facts);

  RunState run(kSkedwise);
  run.installDir = run_.installDir;
  run.settingsPath = run_.settingsPath;
  run.hostWindow = 0x1234;
  std::unique_ptr<Settings> settings = env_.OpenSettings(run.settingsPath);
  PrepareRun(run, *settings);
  const RunResult restored = RestorePrevious(env_, run);
  ASSERT_EQ(restored.exitCode, kExitDone) << restored.error;
  ExpectUnchanged();
  const std::string after = ReadFile(facts);
  EXPECT_EQ(after.find("B13 list"), std::string::npos) << after;
  for (const char* key : {"ETag=\"\"", "LastModified=\"\"", "Address=\"\"", "DownloadedAt=\"\""})
    EXPECT_NE(after.find(key), std::string::npos) << key << " in " << after;

  ASSERT_EQ(Run(server_->Url("/old/bib12.txt")).exitCode, kExitDone);
  EXPECT_EQ(AskedWith(*server_, "/old/bib12.txt"), "");
  EXPECT_EQ(ReadFile(database_).size(), 6 * 348u);
}


// The run after a download asks whether the list changed since, and a 304
// keeps everything as it is; every other answer is handled as before.
TEST_F(DownloadRunTest, RunsThatAskWhetherTheListChanged) {
  const std::string url = server_->Url("/old/bib12.txt");
  const std::string facts = MakePath(run_.installDir, "\\Data\\Skedwise\\InputList\\YSKElist.ini");
  ASSERT_NE(ReadFile(facts).find("ETag=\"\""), std::string::npos) << facts << ReadFile(facts);
  struct Case {
    const char* name;
    std::function<void()> before;
    bool downloadAnyway;
    bool asks;       // the request carries the validators
    int records;     // in the database after the run; 0: unchanged (304)
  };
  const Case cases[] = {
      {"unchanged: 304, nothing converted", [] {}, false, true, 0},
      {"a server that ignores them: converted as before",
       [&] { server_->IgnoreValidators(true); }, false, true, 3},
      {"--download-anyway", [] {}, true, false, 3},
      {"the list is missing", [&] { std::filesystem::remove(list_); }, false, false, 3},
      {"the database is missing", [&] { std::filesystem::remove(database_); }, false, false, 3},
      {"the list changed on the server",
       [&] { WriteFile(server_->File("/old/bib12.txt"), ScheduleList(5)); }, false, true, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    const std::string database = ReadFile(database_), factsBefore = ReadFile(facts);
    env_.told.clear();
    const RunResult r = Run(url, 0, c.downloadAnyway);
    server_->IgnoreValidators(false);
    ASSERT_EQ(r.exitCode, kExitDone) << r.error;
    // The host hears the records of the database in place, as after any run.
    EXPECT_EQ(env_.told, std::vector<uint32_t>{c.records == 0 ? 2u : c.records - 1u});
    const std::string asked = AskedWith(*server_, "/old/bib12.txt");
    EXPECT_EQ(asked.find("If-None-Match: \""), c.asks ? 0u : std::string::npos) << asked;
    EXPECT_EQ(asked.find("If-Modified-Since: ") != std::string::npos, c.asks) << asked;
    if (c.records == 0) {
      EXPECT_EQ(ReadFile(database_), database);
      EXPECT_EQ(ReadFile(facts), factsBefore);
      EXPECT_TRUE(r.listPath.empty()) << "nothing was converted";
      EXPECT_EQ(r.recordsWritten, 2);
      EXPECT_EQ(r.databaseStays.find("the list is unchanged since "), 0u) << r.databaseStays;
      EXPECT_NE(r.databaseStays.find(" GMT"), std::string::npos) << r.databaseStays;
      EXPECT_EQ(view_.lines.back(), r.databaseStays + "; the database stays");
      ExpectUnchanged();
    } else {
      EXPECT_TRUE(r.databaseStays.empty());
      EXPECT_TRUE(r.listDownloaded);
      EXPECT_EQ(ReadFile(database_).size(), c.records * 348u);
    }
  }
}

// The current season's list is not published yet: its 404 is followed by
// one request for the season before, and the saved address stays.
TEST_F(DownloadRunTest, CurrentSeasonNotThereYetFallsBackToTheSeasonBefore) {
  // The run's date, 5 Dec 2013, lies in season B13; A13 came before.
  WriteFile(server_->File("/season/bia13.txt"), ScheduleList(7));
  RunResult r = Run(server_->Url("/season/bib13.txt"));
  ASSERT_EQ(r.exitCode, kExitDone) << r.error;
  ASSERT_FALSE(r.warnings.empty());  // the first; the rest name the missing reference files
  EXPECT_NE(r.warnings[0].find("the current season B13 is not there yet"), std::string::npos) << r.warnings[0];
  EXPECT_NE(r.warnings[0].find("the season before, A13, is fetched instead: " + server_->Url("/season/bia13.txt")),
            std::string::npos)
      << r.warnings[0];
  EXPECT_EQ(ReadFile(list_), ScheduleList(7));
  EXPECT_EQ(r.listAddress, server_->Url("/season/bib13.txt"));
  EXPECT_NE(ReadFile(run_.settingsPath).find("/season/bib13.txt"), std::string::npos);
  EXPECT_EQ(server_->CountRequests("/season/bib13.txt"), 1);
  EXPECT_EQ(server_->CountRequests("/season/bia13.txt"), 1);

  // The next run asks for B13 again, then for A13 with its validators: unchanged.
  r = Run(server_->Url("/season/bib13.txt"));
  ASSERT_EQ(r.exitCode, kExitDone) << r.error;
  EXPECT_FALSE(r.databaseStays.empty());
  EXPECT_EQ(server_->CountRequests("/season/bib13.txt"), 2);

  // A 404 for an address of a season other than the current one fails as before.
  r = Run(server_->Url("/season/bib12.txt"));
  EXPECT_EQ(r.exitCode, kExitRunFailed);
  EXPECT_NE(r.error.find("code 404,"), std::string::npos) << r.error;
  EXPECT_EQ(server_->CountRequests("/season/bia12.txt"), 0);
  EXPECT_EQ(ReadFile(list_), ScheduleList(7));
}

}  // namespace
}  // namespace zw
