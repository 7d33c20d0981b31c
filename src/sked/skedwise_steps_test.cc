// The Skedwise run's download step over the platform's client: where the list
// goes, what the run is told when the download fails, and --no-download.
#include <gtest/gtest.h>

#include "common/path.h"
#include "download/testing/list_server.h"
#include "download/testing/test_transport.h"
#include "run/file_switch.h"
#include "sked/test_lines.h"
#include "testing/recording_view.h"
#include "testing/test_util.h"
#include "sked/skedwise.h"

namespace zw {
namespace {

using testing::FileExists;
using testing::ListSite;
using testing::ReadFile;
using testing::RecordingView;
using testing::TempDir;
using testing::WriteFile;

// Runs the download step against a local list server, with the installation folder inside a
// temporary one. Download alone leaves the list in pendingList; PutListInPlace stands in for the
// later part of a run, so that a test can look at the list file before and after the switch.
class SkedwiseDownloadStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<ListSite>();
    // An ASSERT in SetUp keeps the test body from running when the server did not start.
    ASSERT_EQ(server_->error(), "");
    run_.installDir = work_.Sub("inst");
    run_.workDir = MakePath(run_.installDir, "\\Data\\Skedwise");
    list_ = MakePath(run_.workDir, "\\InputList\\YSKElist.txt");
  }
  // The downloaded list put in place, as after a database.
  bool PutListInPlace(RunResult& result) {
    FileSwitch files(env_, work_.Sub("inst/Skedwise.switch"));
    std::string err;
    // Moves pendingList out of the run, so a second call without a new download would have no list
    // to add.
    const bool added = SkedwiseRunOf(run_).AddDownloadedList(env_, run_, files, result);
    // Adding only enters the files in the switch; the list file changes when the switch runs.
    // EXPECT rather than ASSERT, because this method returns a value.
    EXPECT_TRUE(files.Run(&result.warnings, &err)) << err;
    return added;
  }
  // Declared first and so destroyed last, after run_, whose pending list may still own a temporary
  // file.
  TempDir work_;
  testing::PlatformTestEnv env_;
  std::unique_ptr<ListSite> server_;
  // Made from kSkedwise, so that the cast in SkedwiseRunOf meets the type it expects.
  RunState run_{kSkedwise};
  std::string list_;
  RecordingView view_;
  RunResult result_;
};

// Follows a list through both stages: after Download it exists only as the pending temporary file,
// and after the switch it has replaced the previous list byte for byte.
TEST_F(SkedwiseDownloadStepTest, ListLandsInTheInputFolder) {
  // The server sends the files put in its place whole.
  std::string list = "YSKE schedule list\r\n";
  for (const char* khz : {"6005", "7200", "9650"}) list += testing::TypicalLine().Khz(khz).str() + "\r\n";
  WriteFile(server_->File("/step/ndxc/is/bib12.txt"), list);
  run_.listUrl = server_->Url("/step/ndxc/is/bib12.txt");
  WriteFile(list_, "previous\n");
  ASSERT_TRUE(SkedwiseRunOf(run_).Download(env_, run_, RunRequest{}, view_, result_)) << result_.error;
  // The list takes its place once the database is written.
  EXPECT_EQ(ReadFile(list_), "previous\n");
  // ASSERT, since the next line goes through the pointer.
  ASSERT_NE(SkedwiseRunOf(run_).pendingList, nullptr);
  EXPECT_EQ(ReadFile(SkedwiseRunOf(run_).pendingList->TemporaryPath()), list);
  EXPECT_TRUE(PutListInPlace(result_));
  EXPECT_EQ(ReadFile(list_), list);
  // A download that succeeds adds no status line of its own; the "download ready" line comes from
  // Convert, which does not run here.
  EXPECT_EQ(view_.lines, std::vector<std::string>{"download YSKE's Frq-List File \"YSKElist.txt\""});
  EXPECT_EQ(result_.error, "");
}

// The settings file's limits have a top: above it, the default is used
// and the run says so.
TEST_F(SkedwiseDownloadStepTest, LimitsAboveTheirTopAreNotTaken) {
  WriteFile(server_->File("/limits/bib12.txt"), "YSKE\r\n" + testing::TypicalLine().str() + "\r\n");
  run_.listUrl = server_->Url("/limits/bib12.txt");
  run_.settingsPath = MakePath(run_.installDir, "\\Skedwise.ini");
  // The top itself is taken, and the first value above it is not: PositiveSetting reads 1024 as
  // 1024, but returns 0 for 1025 and 4096, which leaves the default limit and adds the warning.
  for (const char* value : {"1024", "1025", "4096"}) {
    SCOPED_TRACE(value);
    // Download opens the settings file anew each time, so the same run sees each value in turn.
    WriteFile(run_.settingsPath, std::string("[Download]\nMaxBodyMiB=") + value + "\n");
    // A new result for each value, or the warning for 1025 would still be there when 4096 is
    // compared.
    RunResult result;
    ASSERT_TRUE(SkedwiseRunOf(run_).Download(env_, run_, RunRequest{}, view_, result)) << result.error;
    const std::vector<std::string> warned =
        std::string(value) == "1024"
            ? std::vector<std::string>{}
            : std::vector<std::string>{std::string("MaxBodyMiB=") + value + " in [Download] of " + run_.settingsPath +
                                       " is not a whole number from 1 to 1024; the default is used"};
    EXPECT_EQ(result.warnings, warned);
  }
}

// Status 500 is not the 404 that makes Download try the season before, so the error names the
// address first asked for.
TEST_F(SkedwiseDownloadStepTest, FailureEndsTheRunAndSaysWhy) {
  WriteFile(list_, "previous\n");
  run_.listUrl = server_->Url("/fail/list.txt?status=500");
  EXPECT_FALSE(SkedwiseRunOf(run_).Download(env_, run_, RunRequest{}, view_, result_));
  EXPECT_NE(result_.error.find("code -2"), std::string::npos) << result_.error;
  EXPECT_NE(result_.error.find("HTTP status 500"), std::string::npos) << result_.error;
  EXPECT_NE(result_.error.find(run_.listUrl), std::string::npos) << result_.error;
  // The opening line and the failure; ASSERT, because the second is indexed next.
  ASSERT_EQ(view_.lines.size(), 2u);
  EXPECT_EQ(view_.lines[1], result_.error) << "the failure is on the status line";
  EXPECT_EQ(ReadFile(list_), "previous\n");
}

// What a captive portal or a maintenance page sends with status 200 is not a
// list: the previous list stays, no further attempt is made, and the run is
// told what came.
TEST_F(SkedwiseDownloadStepTest, BodyWithoutStationLinesKeepsThePreviousList) {
  // The binary body passes its length, 20, since it holds zero bytes that would end a plain C
  // string early, and its literal is split after \x7f because the E of ELF would be read as
  // another hex digit. The byte counts in the texts are those of the bodies: 15 and 16 bytes for
  // the two lines without stations make 31.
  struct Case {
    const char* name;
    std::string body;
    const char* said;
    // False just for the last case, whose verdict goes on after the quoted start.
    bool whole = true;  // said is the whole verdict, not only its start
  } cases[] = {
      {"HTML page", "<!DOCTYPE html>\n<html><head><title>Welcome</title></head>\n<body>Log in</body></html>\n",
       "the server sent an HTML page (85 bytes) instead of the list"},
      {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20),
       "the server sent binary data (20 bytes) instead of the list"},
      {"text without stations", "Schedule list\r\nno lines today\r\n",
       "the server sent text without a single station line (31 bytes)"},
      {"stations in no layout that is read", "6005;1200-1400;DW\r\n7250;0600-0700;VR\r\n",
       "the server sent a list that is in no layout Skedwise reads: none of its 2 station lines", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder of its own for each case keeps the request counts apart, while the unchanged file
    // name gives the body check the same season code, b12.
    const std::string path = "/portal" + std::to_string(++n) + "/bib12.txt";
    WriteFile(server_->File(path), c.body);
    WriteFile(list_, "previous\n");
    run_.listUrl = server_->Url(path);
    RecordingView view;
    RunResult result;
    EXPECT_FALSE(SkedwiseRunOf(run_).Download(env_, run_, RunRequest{}, view, result));
    EXPECT_EQ(ReadFile(list_), "previous\n");
    // One request shows that a body refused by the check is final, unlike a failure worth another
    // attempt.
    EXPECT_EQ(server_->CountRequests(path), 1) << "no retry";
    EXPECT_NE(result.error.find(c.said), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("code -8"), std::string::npos) << result.error;
    ASSERT_EQ(view.lines.size(), 2u);
    EXPECT_EQ(view.lines[1], result.error) << "the failure is on the status line";
    ASSERT_FALSE(view.texts.empty());
    const std::string shown = std::string("GET URL FILE IS NO LIST: ") + c.said;
    // A whole verdict must match to its closing line break; otherwise the shown text is cut to the
    // length of the expected start before comparing.
    EXPECT_EQ(c.whole ? view.texts.back() : view.texts.back().substr(0, shown.size()), c.whole ? shown + "\n" : shown);
  }
}

// A list in its comma-separated, JSON or titled fixed-column form is a list:
// it lands as it came.
// One that is not whole in its form does not replace the previous list.
TEST_F(SkedwiseDownloadStepTest, ListsInRowFormsAreTakenWhenWhole) {
  // The byte order mark is a literal of its own because the f of "frequency" would be read as a
  // hex digit after \xBF. The 5000-character column name and the 1200-character line of equals
  // signs put the columns that matter far into the body, and replace(77, 3) blanks the title "Pow"
  // without moving the titles after it.
  const struct {
    const char* path;
    std::string body;
    const char* said;  // empty: taken
  } cases[] = {
      {"/rows/csv/bib12.txt",
       "\xEF\xBB\xBF" "frequency,time,stationName,language\r\n6005,1200-1400,\"DW, Nauen\",German\r\n", ""},
      {"/rows/json/bib12.txt", "[{\"frequency\": 6005, \"time\": \"1200-1400\", \"stationName\": \"DW\"}]\n", ""},
      {"/rows/csv-open/bib12.txt", "frequency,time,stationName\r\n6005,1200-1400,\"DW\r\n",
       "the server sent a comma-separated list that cannot be read: row 1 has a quoted field that does not end"},
      {"/rows/json-nested/bib12.txt", "[{\"frequency\": {\"kHz\": 6005}}]\n",
       "the server sent a JSON list that cannot be read: row 1 holds a value that is not a string or a number"},
      {"/rows/csv-long-name/bib12.txt",
       std::string(5000, 'x') + ",frequency,time,stationName\r\n6005,1200-1400,DW\r\n", ""},
      {"/rows/csv-long-name-times/bib12.txt",
       std::string(5000, 'x') + ",frequency,times,stationName\r\n6005,1200-1400,DW\r\n",
       "the server sent a comma-separated list that cannot be read: its first line lacks the column time"},
      {"/rows/csv-empty/bib12.txt", "frequency,time,stationName\r\nfrequency,time,stationName\r\n",
       "the server sent text without a single station line"},
      {"/titled/bib12.txt", "Banner\r\n" + testing::TitledHeader() + "\r\n" + testing::TypicalTitledLine().str() + "\r\n",
       ""},
      {"/titled-late-header/bib12.txt",
       std::string(8, '=') + "\r\n" + std::string(8 * 150, '=') + "\r\n" + testing::TitledHeader() + "\r\n" +
           testing::TypicalTitledLine().str() + "\r\n",
       ""},
      {"/titled-no-power/bib12.txt",
       std::string(testing::TitledHeader()).replace(77, 3, "   ") + "\r\n" + testing::TypicalTitledLine().str() + "\r\n",
       "the server sent a titled fixed-column list that cannot be read: its header line lacks the title \"Pow\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    WriteFile(server_->File(c.path), c.body);
    WriteFile(list_, "previous\n");
    // A taken case also saves its list's facts, but under another address, so ValidatorsFor
    // returns none here and the server is asked for the whole list.
    run_.listUrl = server_->Url(c.path);
    RecordingView view;
    RunResult result;
    const bool taken = SkedwiseRunOf(run_).Download(env_, run_, RunRequest{}, view, result);
    // An empty said marks a list that must be taken, so both outcomes are checked by one
    // comparison.
    EXPECT_EQ(taken, *c.said == '\0') << result.error;
    EXPECT_EQ(ReadFile(list_), "previous\n") << "replaced only once the database is written";
    // A refused list leaves nothing pending, so the switch is run just for the taken ones.
    if (taken) {
      EXPECT_TRUE(PutListInPlace(result));
    }
    // Compared with the body as sent, byte order mark and line ends included: the download does
    // not rewrite the list.
    EXPECT_EQ(ReadFile(list_), taken ? c.body : "previous\n");
    if (!taken) {
      EXPECT_NE(result.error.find(c.said), std::string::npos) << result.error;
    }
  }
}

TEST_F(SkedwiseDownloadStepTest, NoDownloadLeavesTheListAlone) {
  WriteFile(list_, "put in place by hand\n");
  run_.listUrl = server_->Url("/never/list.txt?size=10");
  // Sets what --no-download sets. Download then returns true before it writes a status line or
  // makes a client, which the empty view and the request count of 0 confirm.
  SkedwiseRunOf(run_).download = false;
  EXPECT_TRUE(SkedwiseRunOf(run_).Download(env_, run_, RunRequest{}, view_, result_));
  EXPECT_EQ(ReadFile(list_), "put in place by hand\n");
  EXPECT_TRUE(view_.lines.empty());
  EXPECT_EQ(server_->Requests().size(), 0u);
}

}  // namespace
}  // namespace zw
