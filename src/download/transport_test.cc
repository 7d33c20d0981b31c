// The whole download over the platform's HTTP client against a real server
// on 127.0.0.1: what goes over the wire, the answers the server can give,
// and what the list file holds afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "common/path.h"
#include "download/list_downloader.h"
#include "download/testing/list_server.h"
#include "testing/recording_view.h"
#include "download/testing/test_transport.h"
#include "testing/test_util.h"

namespace zw {
namespace {

using testing::FileExists;
using testing::ListSite;
using testing::ReadFile;
using testing::RecordingView;
using testing::TempDir;
using testing::WriteFile;

// The body the tests expect for size=n: byte 63 of each 64 is a line feed, the others run through
// A to Z by their index. As 26 does not divide 64, the lines differ (the second starts at i = 64,
// 64 % 26 = 12, with 'M'), so a piece lost, doubled or swapped shows up in the comparison.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = i % 64 == 63 ? '\n' : static_cast<char>('A' + i % 26);
  return s;
}

// Short stall limits: a silent server is given up on in a fraction of a
// second, far sooner than it would speak again.
TransportTimeouts ShortTimeouts() {
  TransportTimeouts t;
  t.connectMs = t.sendMs = t.receiveMs = t.dataSendMs = t.dataReceiveMs = 300;
  return t;
}

// Each test has its own part of the program's one server.
class TransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<ListSite>();
    // A server that did not start fails here with its reason, and gtest then skips the test's
    // body.
    ASSERT_EQ(server_->error(), "");
    destination_ = MakePath(work_.path(), "\\Data\\Skedwise\\InputList\\YSKElist.txt");
  }
  // Each call makes a new downloader over the same view_ and fs_, so what a test reads there can
  // stem from more than one download.
  std::unique_ptr<ListDownloader> Downloader(TransportTimeouts t = TransportTimeouts()) {
    return std::make_unique<ListDownloader>(testing::MakeTestTransport(t), view_, fs_);
  }

  TempDir work_;
  std::unique_ptr<ListSite> server_;
  std::string destination_;
  RecordingView view_;
  testing::PlatformTestEnv fs_;
  // Must stay below fs_: members are initialized in the order declared, and this one binds to a
  // part of it.
  std::vector<int>& pauses_ = fs_.pauses;
};

TEST_F(TransportTest, FetchesTheListWithTheRequestHeaders) {
  auto d = Downloader();
  // The escaped %41 shows that the query goes out as given: a client that decoded it would send
  // x=A and fail the comparison of targets below.
  const std::string url = server_->Url("/ok/ndxc/is/bib12.txt?size=5000&x=%41");
  ASSERT_EQ(d->DownloadWithRetry(url, destination_), 0) << d->failureDetail();
  EXPECT_EQ(ReadFile(destination_), Pattern(5000));
  EXPECT_EQ(view_.progress.front(), 1);
  EXPECT_EQ(view_.progress.back(), 100);
  EXPECT_TRUE(view_.texts.empty());

  auto seen = server_->Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].target, "/ok/ndxc/is/bib12.txt?size=5000&x=%41");
  int accept = 0, agent = 0;
  // Header names are matched in lower case, since HTTP ignores their case, but the line as sent is
  // compared exactly.
  for (const std::string& h : seen[0].headers) {
    std::string lower = h;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    if (lower.rfind("accept:", 0) == 0) {
      ++accept;
      EXPECT_EQ(h, "Accept: */*");
    }
    if (lower.rfind("user-agent:", 0) == 0) {
      ++agent;
      EXPECT_EQ(h, "User-Agent: GET HTTP");
    }
  }
  // Exactly one of each: a default header that the client library added beside ours would make it
  // two.
  EXPECT_EQ(accept, 1);
  EXPECT_EQ(agent, 1);
}

// Ten busy replies and then the list make 11 requests, well past the four at which the other
// failures here give up. The ten pauses of 5000 ms only move the test's clock on, by 50 seconds.
TEST_F(TransportTest, BusyRepliesArePausedAndDoNotCount) {
  auto d = Downloader();
  ASSERT_EQ(d->DownloadWithRetry(server_->Url("/busy/list.txt?busy=10&size=3000"), destination_), 0);
  EXPECT_EQ(pauses_, std::vector<int>(10, 5000));
  EXPECT_EQ(server_->CountRequests("/busy/list.txt"), 11);
  EXPECT_EQ(ReadFile(destination_), Pattern(3000));
}

TEST_F(TransportTest, ServerErrorsAndMissingLists) {
  {
    auto d = Downloader();
    EXPECT_EQ(d->DownloadWithRetry(server_->Url("/e500/list.txt?status=500"), destination_), kDownloadBadStatus);
    // A bad status is asked for four times in all, without a text or a pause; the 404 below ends
    // at the first request and does give a text. This block has to come first, as it expects view_
    // to be still empty.
    EXPECT_EQ(server_->CountRequests("/e500/list.txt"), 4);
    EXPECT_TRUE(view_.texts.empty());
    EXPECT_EQ(d->statusCode(), 500u);
  }
  {
    auto d = Downloader();
    const std::string url = server_->Url("/e404/list.txt?status=404");
    EXPECT_EQ(d->DownloadWithRetry(url, destination_), kDownloadNotFound);
    EXPECT_EQ(server_->CountRequests("/e404/list.txt"), 1);
    ASSERT_FALSE(view_.texts.empty());
    EXPECT_EQ(view_.texts.back(), "URL NOT FOUND\nURL: " + url + "\n");
  }
  EXPECT_FALSE(FileExists(destination_));
  EXPECT_TRUE(pauses_.empty());
}

TEST_F(TransportTest, RedirectIsNotFollowedNorStored) {
  WriteFile(destination_, "previous\n");
  auto d = Downloader();
  // The target of the redirect is a port where nothing listens, so a client that followed it would
  // get no status at all and could not end with kDownloadBadStatus.
  const std::string url = server_->Url("/moved/list.txt?status=301&location=http://127.0.0.1:9/other.txt");
  EXPECT_EQ(d->DownloadWithRetry(url, destination_), kDownloadBadStatus);
  EXPECT_EQ(server_->CountRequests("/moved/list.txt"), 4);
  EXPECT_EQ(server_->Requests().size(), 4u) << "the Location was not visited";
  EXPECT_EQ(ReadFile(destination_), "previous\n");
  ASSERT_FALSE(view_.texts.empty());
  EXPECT_EQ(view_.texts.back(),
            "URL MOVED: HTTP 301\nURL: " + url + "\nLocation: http://127.0.0.1:9/other.txt\n");
}

TEST_F(TransportTest, IncompleteBodiesFailAndKeepThePreviousList) {
  struct Case {
    const char* name;
    const char* target;
  };
  // Without a Content-Length only the reset tells that the body is cut. The last case stops at
  // 4480 = 70 * 64 bytes, just after a line feed, so the part received looks like a whole list;
  // 4000 bytes end inside a line.
  const Case cases[] = {
      {"Content-Length 1000, closed after 600", "/cut/list.txt?size=1000&cut=600"},
      {"reset mid-body with a Content-Length", "/reset/list.txt?size=9000&reset=4000"},
      {"reset mid-body without a Content-Length", "/resetnl/list.txt?size=9000&reset=4000&nolength=1"},
      {"reset after a line end without a Content-Length", "/resetle/list.txt?size=9000&reset=4480&nolength=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, so that one case's damage cannot pass for another's.
    WriteFile(destination_, "previous\n");
    auto d = Downloader();
    const std::string url = server_->Url(c.target);
    EXPECT_EQ(d->DownloadWithRetry(url, destination_), kDownloadIncomplete) << d->failureDetail();
    // CountRequests takes the path without its query. Each case has a path of its own, so the four
    // attempts of one are not added to the next.
    const std::string path = std::string(c.target).substr(0, std::string(c.target).find('?'));
    EXPECT_EQ(server_->CountRequests(path), 4);
    EXPECT_EQ(ReadFile(destination_), "previous\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(destination_).parent_path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
  }
}

TEST_F(TransportTest, BodyWithoutContentLengthIsStoredWhole) {
  auto d = Downloader();
  ASSERT_EQ(d->DownloadWithRetry(server_->Url("/nolength/list.txt?size=8000&nolength=1"), destination_), 0)
      << d->failureDetail();
  EXPECT_EQ(ReadFile(destination_), Pattern(8000));
  EXPECT_EQ(d->contentLength(), 0);
  // The first six positions are those given before the body, so this 6 has to follow any change in
  // their number. With no length there is no percentage to work out, and the rest stay at 0.
  std::vector<int> body(view_.progress.begin() + 6, view_.progress.end());
  EXPECT_FALSE(body.empty());
  EXPECT_EQ(std::count(body.begin(), body.end(), 0), static_cast<long>(body.size()));
}

TEST_F(TransportTest, DirectoriesAreCreated) {
  const std::string deep = MakePath(work_.path(), "\\New\\Install\\Data\\Skedwise\\InputList\\YSKElist.txt");
  auto d = Downloader();
  ASSERT_EQ(d->DownloadWithRetry(server_->Url("/dirs/list.txt?size=10"), deep), 0);
  EXPECT_EQ(ReadFile(deep), Pattern(10));
}

TEST_F(TransportTest, StalledServerTimesOut) {
  struct Case {
    const char* name;
    const char* target;
  };
  const Case cases[] = {
      {"silent before the status line", "/stallhead/list.txt?stallhead=30"},
      {"silent in the body", "/stallbody/list.txt?size=5000&after=700&stall=30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Downloader(ShortTimeouts());
    auto start = std::chrono::steady_clock::now();
    // One attempt only, so that the time measured is not that of several. The clock of fs_ stands
    // still here, which leaves the transport's own 300 ms limits to end the wait; steady_clock
    // measures the real time.
    int code = d->FetchOnce(server_->Url(c.target), destination_);
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(code == kDownloadOpenError || code == kDownloadIncomplete) << code;
    EXPECT_LT(seconds, 15) << "the time-out, not the server, ended the attempt";
    EXPECT_FALSE(FileExists(destination_));
  }
}

TEST_F(TransportTest, NothingListensThere) {
  auto d = Downloader(ShortTimeouts());
  // Port 9 (discard) on the loopback: nothing listens there in a test run.
  EXPECT_EQ(d->FetchOnce("http://127.0.0.1:9/list.txt", destination_), kDownloadOpenError);
  ASSERT_FALSE(view_.texts.empty());
  // Compares only the start of the text; what follows the URL line is left open.
  EXPECT_EQ(view_.texts.back().rfind("GET URL FILE OPEN ERROR\nURL:http://127.0.0.1:9/list.txt\n", 0), 0u);
}

TEST_F(TransportTest, LargeBodyMovesInPiecesOfAtMost1024) {
  // The odd 77 bytes keep the size off a multiple of 1024: 5120 full pieces and a shorter rest, so
  // at least 5121 writes.
  const size_t size = 5 * 1024 * 1024 + 77;
  auto d = Downloader();
  ASSERT_EQ(d->DownloadWithRetry(server_->Url("/big/list.txt?size=" + std::to_string(size)), destination_), 0)
      << d->failureDetail();
  EXPECT_EQ(std::filesystem::file_size(destination_), size);
  EXPECT_EQ(ReadFile(destination_), Pattern(size));
  size_t total = 0;
  // ASSERT stops at the first wrong size instead of reporting thousands. The sum then shows that
  // the pieces make up the body exactly once.
  for (size_t n : fs_.writeSizes()) {
    ASSERT_LE(n, 1024u);
    ASSERT_GT(n, 0u);
    total += n;
  }
  EXPECT_EQ(total, size);
  EXPECT_EQ(view_.progress.back(), 100);
}

}  // namespace
}  // namespace zw
