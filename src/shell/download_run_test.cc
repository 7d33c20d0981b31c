// Whole Skedwise runs whose download goes wrong, against the test server on
// 127.0.0.1 and the platform's files: each ends the run with its own code
// and words, and the list and the database stay as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/path.h"
#include "download/list_downloader.h"
#include "download/testing/list_server.h"
#include "download/testing/test_transport.h"
#include "shell/program_steps.h"
#include "shell/run_sequence.h"
#include "sked/test_lines.h"
#include "testing/recording_view.h"
#include "testing/test_util.h"

namespace zw {
namespace {

using testing::ListServer;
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

class DownloadRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<ListServer>(work_.Sub("server"));
    ASSERT_EQ(server_->error(), "");
    run_.installDir = work_.Sub("inst");
    run_.settingsPath = MakePath(run_.installDir, kSkedwiseTraits.iniFileName);
    list_ = MakePath(run_.installDir, "\\Data\\Skedwise\\InputList\\YSKElist.txt");
    database_ = MakePath(run_.installDir, "\\Data\\FrqData0C.bin");
    // An installation after a good run: its list and its database.
    WriteFile(work_.Sub("server/files/old/bib12.txt"), ScheduleList(2));
    RunResult first = Run(server_->Url("/old/bib12.txt"));
    ASSERT_EQ(first.exitCode, kExitDone) << first.error;
    ASSERT_EQ(ReadFile(list_), ScheduleList(2));
    oldDatabase_ = ReadFile(database_);
    ASSERT_EQ(oldDatabase_.size(), 3 * 348u);
  }

  RunResult Run(const std::string& url, int timeoutSeconds = 0) {
    RunState run(kSkedwiseTraits);
    run.installDir = run_.installDir;
    run.settingsPath = run_.settingsPath;
    run.time = RunTime{0x52A0C4F1, "05.Dec.2013"};
    std::unique_ptr<Settings> settings = env_.OpenSettings(run.settingsPath);
    PrepareRun(run, *settings);
    RunRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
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
  testing::PlatformTestEnv env_;
  std::unique_ptr<ListServer> server_;
  RunState run_{kSkedwiseTraits};
  std::string list_, database_, oldDatabase_;
  RecordingView view_;
};

TEST_F(DownloadRunTest, BodiesThatMustNotReplaceTheList) {
  const std::string list = ScheduleList(40);
  const size_t lineEnd = std::string(kHead).size() + 3 * StationLine(0).size();
  const std::string big = ScheduleList(12000);  // past 1 MiB
  ASSERT_GT(big.size(), size_t{1} << 20);
  WriteFile(work_.Sub("server/files/new/bib12.txt"), list);
  WriteFile(work_.Sub("server/files/big/bib12.txt"), big);
  // Sent one byte every 100 ms, it would take half a minute.
  WriteFile(work_.Sub("server/files/slow/bib12.txt"), ScheduleList(3));
  const std::string json =
      "[{\"frequency\": 6005, \"time\": \"1200-1400\", \"stationName\": \"DW\"},\n"
      " {\"frequency\": 6010, \"time\": \"1200-1400\", \"stationName\": \"DW\"}]\n";
  const size_t jsonCut = json.find('\n') + 1;  // a whole line, but not the whole list
  WriteFile(work_.Sub("server/files/json/bib12.txt"), json);
  WriteFile(work_.Sub("server/files/csv/bib12.txt"), "frequency,times,stationName\r\n6005,1200-1400,DW\r\n");

  struct Case {
    const char* name;
    std::string target;
    std::string settings;  // the settings file's section [Download]
    int timeoutSeconds;    // as --timeout gives it
    uint64_t diskLeft;     // bytes the disk takes during the run
    int code;
    std::string said;      // in the run's error
    std::string shown;     // the status field's last text ("": not looked at)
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
      {"trickling past the time limit of the settings file", "/slow/bib12.txt?trickle=100",
       "TimeoutSeconds=2\n", 0, UINT64_MAX, kDownloadTimeLimit,
       "not received within its time limit of 2 seconds, retries included",
       "GET URL FILE TIME LIMIT: not received within 2 seconds\n"},
      {"trickling past the time limit of the command line", "/slow/bib12.txt?trickle=100&nolength=1",
       "TimeoutSeconds=500\n", 1, UINT64_MAX, kDownloadTimeLimit,
       "not received within its time limit of 1 second, retries included",
       "GET URL FILE TIME LIMIT: not received within 1 second\n"},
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
    const std::string path = c.target.substr(0, c.target.find('?'));
    const int before = server_->CountRequests(path);
    const RunResult r = Run(server_->Url(c.target), c.timeoutSeconds);
    env_.DiskFull(UINT64_MAX);
    EXPECT_EQ(r.exitCode, kExitRunFailed);
    EXPECT_NE(r.error.find("code " + std::to_string(c.code) + ","), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("any previous list is kept"), std::string::npos) << r.error;
    if (!c.shown.empty()) {
      EXPECT_EQ(view_.texts.empty() ? "" : view_.texts.back(), c.shown);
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
  WriteFile(work_.Sub("server/files/new/bib12.txt"), ScheduleList(40));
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

}  // namespace
}  // namespace zw
