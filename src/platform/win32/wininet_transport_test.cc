// The WinINet client: address splitting and the secure request flag of an
// https address, seen on the wire as a TLS hello.
#include "platform/win32/wininet_transport.h"

#include <gtest/gtest.h>

#include "common/path.h"
#include "download/list_downloader.h"
#include "download/testing/list_server.h"
#include "download/testing/test_transport.h"
#include "os/request_options.h"
#include "testing/test_util.h"

namespace zw {
namespace {

using testing::ListSite;
using testing::TempDir;

TEST(WinInetTransport, HttpsAddressesGetTheSecureFlag) {
  WinInetTransport t{WinInetOptions{}};
  ASSERT_TRUE(t.SessionOpen());
  struct Case {
    const char* url;
    uint32_t service;
    const char* server;
    uint16_t port;
    const char* object;
    uint32_t flags;
  };
  const Case cases[] = {
      {"http://www.yske.example/ndxc/is/bib12.txt", kServiceHttp, "www.yske.example", 80, "/ndxc/is/bib12.txt",
       0xA4200802u},
      {"https://lists.test:8443/b12.txt?a=1#top", kServiceHttps, "lists.test", 8443, "/b12.txt?a=1", 0xA4A00802u},
      {"https://lists.test", kServiceHttps, "lists.test", 443, "/", 0xA4A00802u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    UrlParts p;
    ASSERT_TRUE(t.ParseUrl(c.url, &p));
    EXPECT_EQ(p.serviceType, c.service);
    EXPECT_EQ(p.server, c.server);
    EXPECT_EQ(p.port, c.port);
    EXPECT_EQ(p.object, c.object);
    EXPECT_EQ(RequestFlagsFor(p.serviceType), c.flags);
  }
  UrlParts p;
  EXPECT_FALSE(t.ParseUrl("lists.test/x", &p));
}

TEST(WinInetTransport, HttpsRequestSpeaksTls) {
  testing::PlatformTestEnv env;
  TempDir work;
  ListSite server;
  ASSERT_EQ(server.error(), "");
  NullRunView quiet;
  TransportTimeouts t;
  t.connectMs = t.sendMs = t.receiveMs = t.dataSendMs = t.dataReceiveMs = 5000;
  WinInetOptions o;
  o.timeouts = t;
  ListDownloader d(std::make_unique<WinInetTransport>(o), quiet, env);
  // The plain server takes the hello and hangs up: the attempt fails, but
  // the hello shows that the request went out secured.
  const std::string url = "https" + server.Url("/x.txt").substr(4);
  EXPECT_EQ(d.FetchOnce(url, MakePath(work.path(), "\\x.txt")), kDownloadOpenError);
  EXPECT_GE(server.TlsHellos(), 1);
  EXPECT_EQ(server.CountRequests("/x.txt"), 0);
}

}  // namespace
}  // namespace zw
