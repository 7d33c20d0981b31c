// The libcurl client: certificates, address splitting and the memory it
// holds while a long body streams through.
#include "download/curl_transport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/path.h"
#include "download/list_downloader.h"
#include "download/testing/list_server.h"
#include "testing/test_util.h"

namespace zw {
namespace {

using testing::FileExists;
using testing::ListServer;
using testing::ReadFile;
using testing::TempDir;

// The timeouts of 5 seconds make a server that hangs fail the test instead of stalling it. Tests
// over plain http pass an empty ca.
std::unique_ptr<CurlTransport> Transport(const std::string& ca) {
  CurlTransportOptions o;
  o.caBundle = ca;
  // libcurl otherwise takes a proxy from environment variables such as http_proxy, and the
  // requests would then not go straight to the test server.
  o.noProxy.assign(1, '*');  // no proxy for any host
  o.timeouts.connectMs = o.timeouts.receiveMs = o.timeouts.dataReceiveMs = 5000;
  return std::make_unique<CurlTransport>(o);
}

// The same server is asked twice, first with the authority that signed its certificate and then
// with another one, so the trusted authority is all that differs between success and refusal.
TEST(CurlTransport, HttpsIsAcceptedOnlyWithTheTrustedAuthority) {
  TempDir work;
  ListServer server(work.Sub("server"), /*tls=*/true);
  ASSERT_EQ(server.error(), "");
  const std::string destination = MakePath(work.path(), "\\InputList\\YSKElist.txt");
  NullRunView quiet;
  {
    ListDownloader d(Transport(server.CaFile()), quiet, RealFileSystem(), [](int) {});
    ASSERT_EQ(d.DownloadWithRetry(server.SecureUrl("/tls/list.txt?size=4000"), destination), 0)
        << d.failureDetail();
    EXPECT_EQ(ReadFile(destination).size(), 4000u);
    auto seen = server.Requests();
    // A single request shows that the first attempt succeeded and that no retry hid a failed one.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].scheme, "https");
  }
  {
    // Keeps only the latest status text, which after a failed fetch is the error message.
    struct View : NullRunView {
      void ShowStatusText(std::string_view t) override { text = t; }
      std::string text;
    } view;
    // The list of the first block has to go, or the check at the end could not tell whether the
    // refused fetch wrote one.
    std::filesystem::remove(destination);
    ListDownloader d(Transport(server.OtherCaFile()), view, RealFileSystem(), [](int) {});
    // FetchOnce makes one attempt, without the retries that an open error would get from
    // DownloadWithRetry.
    EXPECT_EQ(d.FetchOnce(server.SecureUrl("/untrusted/list.txt?size=4000"), destination), kDownloadOpenError);
    EXPECT_EQ(server.CountRequests("/untrusted/list.txt"), 0) << "no request went over an unverified link";
    // rfind from position 0 tests for a prefix. What follows the address is the library's own
    // wording and is left open.
    EXPECT_EQ(view.text.rfind("GET URL FILE OPEN ERROR\nURL:https://", 0), 0u) << view.text;
    EXPECT_FALSE(FileExists(destination));
  }
  // Plain http to the TLS port's neighbour is still http: no TLS hello arrives there.
  EXPECT_EQ(server.TlsHellos(), 0);
}

TEST(CurlTransport, ParseUrlSplitsLikeTheWindowsClient) {
  // Splitting an address makes no connection, so the default options will do.
  CurlTransport t{CurlTransportOptions{}};
  struct Case {
    const char* url;
    bool ok;
    uint32_t service;
    const char* server;
    uint16_t port;
    const char* object;
  };
  // The cases fix these rules: the scheme may be in capitals, a missing port follows from the
  // scheme and a missing path becomes "/". A query stays as written, "%20" included, while "#top"
  // is dropped. The brackets of an IPv6 host go. An ftp address does split, with service 0, and it
  // is the downloader that turns it away; an address without a scheme does not split at all.
  const Case cases[] = {
      {"http://www.yske.example/ndxc/is/bib12.txt", true, kServiceHttp, "www.yske.example", 80, "/ndxc/is/bib12.txt"},
      {"https://lists.test:8443/b12.txt?a=1&b=%20#top", true, kServiceHttps, "lists.test", 8443, "/b12.txt?a=1&b=%20"},
      {"HTTP://lists.test", true, kServiceHttp, "lists.test", 80, "/"},
      {"http://[::1]:8080/x", true, kServiceHttp, "::1", 8080, "/x"},
      {"ftp://lists.test/x", true, 0, "lists.test", 21, "/x"},
      {"lists.test/x", false, 0, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    UrlParts p;
    EXPECT_EQ(t.ParseUrl(c.url, &p), c.ok);
    // After a failed split the parts are not looked at, so callers must not count on what they
    // hold.
    if (!c.ok) continue;
    EXPECT_EQ(p.serviceType, c.service);
    EXPECT_EQ(p.server, c.server);
    EXPECT_EQ(p.port, c.port);
    EXPECT_EQ(p.object, c.object);
  }
}

// Sanitizer builds keep freed memory in quarantine and shadow every
// allocation, so the resident size says nothing about the body there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kResidentSizeIsMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// __has_feature is Clang's test, while GCC defines the macros above. It needs an #if of its own,
// because a compiler without it could not parse the call even behind a defined() on the same line.
constexpr bool kResidentSizeIsMeaningful = false;
#else
constexpr bool kResidentSizeIsMeaningful = true;
#endif
#else
constexpr bool kResidentSizeIsMeaningful = true;
#endif

// Peak resident memory of this process in KiB (Linux); -1 when unknown.
long PeakResidentKiB() {
  if (!kResidentSizeIsMeaningful) return -1;
  // Where there is no such file the stream fails, the loop never runs and the result is -1.
  std::ifstream f("/proc/self/status");
  std::string line;
  // The line reads like "VmHWM:    5120 kB". substr(6) drops the label, and stol skips the blanks
  // and stops before the unit.
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// A body of 64 KiB and one of 96 MiB, 1536 times as large, take the same path. If any layer
// gathered the body before writing it, the second peak would show it.
TEST(CurlTransport, MemoryDoesNotGrowWithTheBody) {
  TempDir work;
  ListServer server(work.Sub("server"));
  ASSERT_EQ(server.error(), "");
  const std::string destination = MakePath(work.path(), "\\InputList\\YSKElist.txt");
  NullRunView quiet;
  size_t peaks[2] = {};
  const size_t sizes[2] = {64 * 1024, 96 * 1024 * 1024};
  // The peak never falls during the life of a process, so the difference to the later reading is
  // growth caused by the two downloads.
  long before = PeakResidentKiB();
  for (int i = 0; i < 2; ++i) {
    auto transport = Transport("");
    // The downloader takes over the transport, so the counts are read through this pointer, which
    // is good only while d lives, to the end of this round.
    CurlTransport* raw = transport.get();
    ListDownloader d(std::move(transport), quiet, RealFileSystem(), [](int) {});
    ASSERT_EQ(d.DownloadWithRetry(server.Url("/mem" + std::to_string(i) + "/list.txt?size=" +
                                              std::to_string(sizes[i])),
                                  destination),
              0)
        << d.failureDetail();
    // The whole body has to be on disk, or a low peak would prove nothing.
    EXPECT_EQ(std::filesystem::file_size(destination), sizes[i]);
    peaks[i] = raw->stats().peakBufferedBytes;
  }
  long after = PeakResidentKiB();
  // A zero would mean that nothing was counted, and the upper bounds below would then hold for no
  // reason.
  EXPECT_GT(peaks[0], 0u);
  EXPECT_LE(peaks[1], 64u * 1024) << "at most one network read is held";
  // The second bound follows the small body: a first peak of 4 KiB allows 32 KiB. From 12 KiB on
  // it reaches 64 KiB, and the fixed bound above is then the tighter one.
  EXPECT_LE(peaks[1], peaks[0] * 4 + 16 * 1024);
  // The buffer counts above are the check on every build; the resident size
  // confirms them where it can be read and means something.
  if (before > 0 && after > 0) {
    // Both readings are in KiB, so the limit is 32 MiB, a third of the large body.
    EXPECT_LT(after - before, 32 * 1024) << "a 96 MiB body did not pile up";
  }
}

}  // namespace
}  // namespace zw
