// The download tests' HTTP server (list_server.py), run as a process of its
// own on 127.0.0.1 with a random free port, for the length of one test.
#pragma once

#include <string>
#include <vector>

namespace zw::testing {

/// One request as the server saw it.
struct SeenRequest {
  std::string target;   // path and query
  std::string method;
  std::string scheme;   // "http" or "https"
  std::vector<std::string> headers;  // "Name: value"
};

class ListServer {
 public:
  /// Starts the server in dir (a folder of the test's own); with tls also a
  /// TLS port whose certificate is signed by dir/ca.pem.
  ListServer(const std::string& dir, bool tls = false);
  ~ListServer();
  ListServer(const ListServer&) = delete;
  ListServer& operator=(const ListServer&) = delete;

  /// Empty when the server is up, else why not.
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  int tlsPort() const { return tlsPort_; }
  /// "http://127.0.0.1:PORT" + target.
  std::string Url(const std::string& target) const;
  std::string SecureUrl(const std::string& target) const;
  /// The trusted test CA and an unrelated one.
  std::string CaFile() const;
  std::string OtherCaFile() const;

  std::vector<SeenRequest> Requests() const;
  /// Requests whose path (before '?') is path.
  int CountRequests(const std::string& path) const;
  /// TLS hellos that arrived on the plain port.
  int TlsHellos() const;

 private:
  std::string dir_;
  std::string error_;
  int port_ = 0;
  int tlsPort_ = 0;
  void* process_ = nullptr;
};

/// The platform part: starts python3 list_server.py with these arguments
/// (dir as this process names it); stops and reaps it.
void* LaunchListServer(const std::string& script, const std::string& dir, bool tls, std::string* error);
void StopListServer(void* process);

}  // namespace zw::testing
