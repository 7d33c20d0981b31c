// The libcurl client: certificates, a proxy tunnel, address splitting and the memory it
// holds while a long body streams through.
#include "platform/posix/curl_transport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/path.h"
#include "download/list_downloader.h"
#include "download/testing/list_server.h"
#include "download/testing/test_transport.h"
#include "os/request_options.h"
#include "testing/test_util.h"

namespace zw {
namespace {

using testing::FileExists;
using testing::ListSite;
using testing::ReadFile;
using testing::TempDir;

std::unique_ptr<CurlTransport> Transport(const std::string& ca) {
  CurlTransportOptions o;
  o.caBundle = ca;
  o.noProxy.assign(1, '*');  // no proxy for any host
  o.timeouts.connectMs = o.timeouts.receiveMs = o.timeouts.dataReceiveMs = 5000;
  return std::make_unique<CurlTransport>(o);
}

TEST(CurlTransport, HttpsIsAcceptedOnlyWithTheTrustedAuthority) {
  testing::PlatformTestEnv env;
  TempDir work;
  ListSite server(testing::SharedTlsListServer());
  ASSERT_EQ(server.error(), "");
  const std::string destination = MakePath(work.path(), "\\InputList\\YSKElist.txt");
  NullRunView quiet;
  {
    ListDownloader d(Transport(server.CaFile()), quiet, env);
    ASSERT_EQ(d.DownloadWithRetry(server.SecureUrl("/tls/list.txt?size=4000"), destination), 0)
        << d.failureDetail();
    EXPECT_EQ(ReadFile(destination).size(), 4000u);
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].scheme, "https");
  }
  {
    struct View : NullRunView {
      void ShowStatusText(std::string_view t) override { text = t; }
      std::string text;
    } view;
    std::filesystem::remove(destination);
    ListDownloader d(Transport(server.OtherCaFile()), view, env);
    EXPECT_EQ(d.FetchOnce(server.SecureUrl("/untrusted/list.txt?size=4000"), destination), kDownloadOpenError);
    EXPECT_EQ(server.CountRequests("/untrusted/list.txt"), 0) << "no request went over an unverified link";
    EXPECT_EQ(view.text.rfind("GET URL FILE OPEN ERROR\nURL:https://", 0), 0u) << view.text;
    EXPECT_FALSE(FileExists(destination));
  }
  // Plain http to the TLS port's neighbour is still http: no TLS hello arrives there.
  EXPECT_EQ(server.TlsHellos(), 0);
}

// A web proxy on 127.0.0.1 that tunnels one CONNECT request, as the proxies
// of office networks do for https.
class TunnelProxy {
 public:
  TunnelProxy() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(a);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TunnelProxy() {
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    if (thread_.joinable()) thread_.join();
  }
  int port() const { return port_; }
  int tunnels() const { return tunnels_; }

 private:
  void Serve() {
    int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    std::string head;
    char b[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = recv(client, b, sizeof(b), 0);
      if (n <= 0) break;
      head.append(b, static_cast<size_t>(n));
    }
    int target = -1;
    size_t colon = head.find(':');
    if (head.rfind("CONNECT 127.0.0.1:", 0) == 0 && colon != std::string::npos) {
      sockaddr_in t{};
      t.sin_family = AF_INET;
      t.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      t.sin_port = htons(static_cast<uint16_t>(std::atoi(head.c_str() + colon + 1)));
      target = socket(AF_INET, SOCK_STREAM, 0);
      if (connect(target, reinterpret_cast<sockaddr*>(&t), sizeof(t)) != 0) {
        close(target);
        target = -1;
      }
    }
    if (target >= 0) {
      ++tunnels_;
      const char ok[] = "HTTP/1.1 200 Connection established\r\nProxy-Agent: test\r\n\r\n";
      send(client, ok, sizeof(ok) - 1, MSG_NOSIGNAL);
      pollfd fds[2] = {{client, POLLIN, 0}, {target, POLLIN, 0}};
      bool open = true;
      while (open && poll(fds, 2, 10000) > 0) {
        for (int i = 0; i < 2 && open; ++i) {
          if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
          ssize_t n = recv(fds[i].fd, b, sizeof(b), 0);
          open = n > 0 && send(fds[1 - i].fd, b, static_cast<size_t>(n), MSG_NOSIGNAL) == n;
        }
      }
      close(target);
    }
    close(client);
  }

  int listener_ = -1;
  int port_ = 0;
  int tunnels_ = 0;
  std::thread thread_;
};

// A server on 127.0.0.1 that answers every connection with the same bytes,
// then closes it.
class RawServer {
 public:
  explicit RawServer(std::string response) : response_(std::move(response)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(a);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~RawServer() {
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    if (thread_.joinable()) thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/list.txt"; }

 private:
  void Serve() {
    for (;;) {
      int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      std::string head;
      char b[4096];
      while (head.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(client, b, sizeof(b), 0);
        if (n <= 0) break;
        head.append(b, static_cast<size_t>(n));
      }
      send(client, response_.data(), response_.size(), MSG_NOSIGNAL);
      shutdown(client, SHUT_WR);
      while (recv(client, b, sizeof(b), 0) > 0) {
      }
      close(client);
    }
  }

  std::string response_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// libcurl ends the header block at a line that starts with CR, even when
// another byte follows before the LF. The body that follows is the answer's
// body: the request neither fails for want of a blank line nor, with a body
// of several pieces, waits for it until its time-out.
TEST(CurlTransport, HeaderBlockEndedByAnOddLineDoesNotStall) {
  RawServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\xa6\nhello");
  TempDir dir;
  const std::string destination = MakePath(dir.path(), "\\list.txt");
  NullRunView view;
  testing::PlatformTestEnv env;
  ListDownloader d(Transport(""), view, env);
  EXPECT_EQ(d.FetchOnce(server.Url(), destination), 0) << d.failureDetail();
  EXPECT_EQ(ReadFile(destination), "hello");
}

// What is left of the download's time limit bounds a wait on a silent
// server, far below the transport's own stall limit: the read fails as a
// time-out, naming the time limit, long before the server would speak again.
TEST(CurlTransport, WaitsEndWithTheTimeLeft) {
  ListSite server(testing::SharedTlsListServer());
  auto transport = Transport("");  // stall limits of 5 s
  UrlParts url;
  ASSERT_TRUE(transport->ParseUrl(server.Url("/silent/list.txt?size=5000&after=700&stall=30"), &url));
  std::string error;
  auto connection = transport->Connect(url.server, url.port, false, &error);
  ASSERT_NE(connection, nullptr) << error;
  auto request = connection->OpenGetRequest(url.object, kListRequestFlags, &error);
  ASSERT_NE(request, nullptr) << error;
  ASSERT_TRUE(request->Send(&error)) << error;
  request->LimitWait(200);
  char buffer[1024];
  int total = 0, n = 0;
  while ((n = request->Read(buffer, sizeof(buffer), &error)) > 0) total += n;
  EXPECT_EQ(n, -1);
  EXPECT_EQ(total, 700);
  EXPECT_EQ(error, "time-out: the download's time limit was reached");
  request->Close();
  connection->Close();
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST(CurlTransport, HttpsThroughAProxyTunnel) {
  testing::PlatformTestEnv env;
  // The proxy's own answer to CONNECT is not the list server's status.
  TempDir work;
  ListSite server(testing::SharedTlsListServer());
  ASSERT_EQ(server.error(), "");
  TunnelProxy proxy;
  ASSERT_NE(proxy.port(), 0);
  const std::string destination = MakePath(work.path(), "\\InputList\\YSKElist.txt");
  // libcurl takes its proxy from the environment, as users configure it.
  ScopedEnv proxyVar("https_proxy", "http://127.0.0.1:" + std::to_string(proxy.port()));
  ScopedEnv noProxyVar("no_proxy", "");
  ScopedEnv noProxyUpper("NO_PROXY", "");
  CurlTransportOptions o;
  o.caBundle = server.CaFile();
  o.timeouts.connectMs = o.timeouts.receiveMs = o.timeouts.dataReceiveMs = 5000;
  NullRunView quiet;
  ListDownloader d(std::make_unique<CurlTransport>(o), quiet, env);
  const int code = d.FetchOnce(server.SecureUrl("/proxied/list.txt?size=3000"), destination);
  const std::string detail = d.failureDetail();
  EXPECT_EQ(code, 0) << detail;
  EXPECT_EQ(proxy.tunnels(), 1);
  EXPECT_EQ(server.CountRequests("/proxied/list.txt"), 1);
  EXPECT_EQ(ReadFile(destination).size(), 3000u);
}

TEST(CurlTransport, ParseUrlSplitsLikeTheWindowsClient) {
  CurlTransport t{CurlTransportOptions{}};
  struct Case {
    const char* url;
    bool ok;
    uint32_t service;
    const char* server;
    uint16_t port;
    const char* object;
  };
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
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

TEST(CurlTransport, MemoryDoesNotGrowWithTheBody) {
  testing::PlatformTestEnv env;
  TempDir work;
  ListSite server(testing::SharedTlsListServer());
  ASSERT_EQ(server.error(), "");
  const std::string destination = MakePath(work.path(), "\\InputList\\YSKElist.txt");
  NullRunView quiet;
  size_t peaks[2] = {};
  const size_t sizes[2] = {64 * 1024, 96 * 1024 * 1024};
  long before = PeakResidentKiB();
  for (int i = 0; i < 2; ++i) {
    auto transport = Transport("");
    CurlTransport* raw = transport.get();
    ListDownloader d(std::move(transport), quiet, env);
    d.SetLimits({.timeoutSeconds = 0, .maxBodyBytes = 0});  // larger than the usual limit
    ASSERT_EQ(d.DownloadWithRetry(server.Url("/mem" + std::to_string(i) + "/list.txt?size=" +
                                              std::to_string(sizes[i])),
                                  destination),
              0)
        << d.failureDetail();
    EXPECT_EQ(std::filesystem::file_size(destination), sizes[i]);
    peaks[i] = raw->stats().peakBufferedBytes;
  }
  long after = PeakResidentKiB();
  EXPECT_GT(peaks[0], 0u);
  EXPECT_LE(peaks[1], 64u * 1024) << "at most one network read is held";
  EXPECT_LE(peaks[1], peaks[0] * 4 + 16 * 1024);
  // The buffer counts above are the check on every build; the resident size
  // confirms them where it can be read and means something.
  if (before > 0 && after > 0) {
    EXPECT_LT(after - before, 32 * 1024) << "a 96 MiB body did not pile up";
  }
}

}  // namespace
}  // namespace zw
