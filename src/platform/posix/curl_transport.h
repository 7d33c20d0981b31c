// The list download's HTTP client on Linux, over libcurl: http and https
// only, redirects not followed, certificates verified, the body handed out
// in pieces as it arrives (at most one network read is held at a time).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "os/http_transport.h"

namespace zw {

struct CurlTransportOptions {
  TransportTimeouts timeouts;
  std::string caBundle;  // file of trusted certificates; empty: the system's
  std::string noProxy;   // hosts reached without a proxy (curl's NOPROXY list)
};

/// Counts kept over all requests of one transport.
struct CurlTransportStats {
  size_t peakBufferedBytes = 0;  // most body bytes held between network and reader
};

class CurlTransport : public HttpTransport {
 public:
  explicit CurlTransport(CurlTransportOptions options);
  ~CurlTransport() override;

  bool SessionOpen() const override;
  bool ParseUrl(std::string_view url, UrlParts* parts) override;
  std::unique_ptr<HttpConnection> Connect(const std::string& server, uint16_t port, bool secure,
                                          std::string* error) override;
  /// There is no dial-up here: 1.
  int EnsureDialUp() override { return 1; }

  const CurlTransportStats& stats() const { return *stats_; }

 private:
  struct Session;
  std::unique_ptr<Session> session_;
  std::shared_ptr<CurlTransportStats> stats_;
};

}  // namespace zw
