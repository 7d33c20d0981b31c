// The list download's HTTP client on Windows, over WinINet: one internet
// session with the five time-outs, InternetCrackUrl for the address, and
// the dial-up request of the system's default connection.
#pragma once

#include <cstdint>
#include <memory>

#include "os/http_transport.h"

namespace zw {

struct WinInetOptions {
  TransportTimeouts timeouts;
  uintptr_t ownerWindow = 0;  // the window that owns a dial-up request
};

class WinInetTransport : public HttpTransport {
 public:
  explicit WinInetTransport(WinInetOptions options);
  ~WinInetTransport() override;

  bool SessionOpen() const override { return session_ != nullptr; }
  bool ParseUrl(std::string_view url, UrlParts* parts) override;
  std::unique_ptr<HttpConnection> Connect(const std::string& server, uint16_t port, bool secure,
                                          std::string* error) override;
  int EnsureDialUp() override;

 private:
  WinInetOptions options_;
  void* session_ = nullptr;  // HINTERNET
};

}  // namespace zw
