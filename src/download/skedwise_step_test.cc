// The Skedwise run's download step over the platform's client: where the list
// goes, what the run is told when the download fails, and --no-download.
#include <gtest/gtest.h>

#include "common/path.h"
#include "download/testing/list_server.h"
#include "download/testing/test_transport.h"
#include "shell/program_steps.h"
#include "testing/recording_view.h"
#include "testing/test_util.h"

namespace zw {
namespace {

using testing::FileExists;
using testing::ListServer;
using testing::ReadFile;
using testing::RecordingView;
using testing::TempDir;
using testing::WriteFile;

// Runs the step against a local server over real HTTP. work_ is declared before server_, so the
// server is stopped before the folder it lives in is removed.
class SkedwiseDownloadStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<ListServer>(work_.Sub("server"));
    // A server that failed to start is reported here, before a test could take it for a download
    // failure.
    ASSERT_EQ(server_->error(), "");
    run_.installDir = work_.Sub("inst");
    run_.workDir = MakePath(run_.installDir, "\\Data\\Skedwise");
    // The place where the step must put the list. It is worked out here from workDir, so a change
    // to the step's own path shows up as a failed test.
    list_ = MakePath(run_.workDir, "\\InputList\\YSKElist.txt");
  }
  TempDir work_;
  testing::PlatformTestEnv env_;
  std::unique_ptr<ListServer> server_;
  RunState run_{kSkedwiseTraits};
  std::string list_;
  RecordingView view_;
  RunResult result_;
};

// The size in the query sets the length of the list the server sends, and those 3000 bytes are
// looked for in the input folder. One status line is expected and no error.
TEST_F(SkedwiseDownloadStepTest, ListLandsInTheInputFolder) {
  run_.listUrl = server_->Url("/step/ndxc/is/bib12.txt?size=3000");
  ASSERT_TRUE(SkedwiseDownloadStep(env_, run_, RunRequest{}, view_, result_)) << result_.error;
  EXPECT_EQ(ReadFile(list_).size(), 3000u);
  EXPECT_EQ(view_.lines, std::vector<std::string>{"download YSKE's Frq-List File \"YSKElist.txt\""});
  EXPECT_EQ(result_.error, "");
}

// A false result must come with a reason that can be acted on: the result code, the HTTP status
// and the address, all in result_.error. The previous list has to survive.
TEST_F(SkedwiseDownloadStepTest, FailureEndsTheRunAndSaysWhy) {
  WriteFile(list_, "previous\n");
  run_.listUrl = server_->Url("/fail/list.txt?status=500");
  EXPECT_FALSE(SkedwiseDownloadStep(env_, run_, RunRequest{}, view_, result_));
  EXPECT_NE(result_.error.find("code -2"), std::string::npos) << result_.error;
  EXPECT_NE(result_.error.find("HTTP status 500"), std::string::npos) << result_.error;
  EXPECT_NE(result_.error.find(run_.listUrl), std::string::npos) << result_.error;
  // An ASSERT, because the next check reads the second line and must not run without one.
  ASSERT_EQ(view_.lines.size(), 2u);
  EXPECT_EQ(view_.lines[1], result_.error) << "the failure is on the status line";
  EXPECT_EQ(ReadFile(list_), "previous\n");
}

// The address would work, so the empty request log shows that the step did not ask the server at
// all, rather than asking and failing.
TEST_F(SkedwiseDownloadStepTest, NoDownloadLeavesTheListAlone) {
  WriteFile(list_, "put in place by hand\n");
  run_.listUrl = server_->Url("/never/list.txt?size=10");
  RunRequest request;
  request.download = false;
  EXPECT_TRUE(SkedwiseDownloadStep(env_, run_, request, view_, result_));
  EXPECT_EQ(ReadFile(list_), "put in place by hand\n");
  EXPECT_TRUE(view_.lines.empty());
  EXPECT_EQ(server_->Requests().size(), 0u);
}

}  // namespace
}  // namespace zw
