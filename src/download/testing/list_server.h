// The download tests' HTTP server (list_server.py), run as a process of its
// own on 127.0.0.1 with a random free port. A test program starts one, at its
// first use, and keeps it to its end (SharedListServer); each test talks to
// its own part of it, a ListSite, with paths, files and counts of its own.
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
  int sites_ = 0;  // the sites handed out so far
  friend class ListSite;
};

/// The test program's one list server: started at the first call, stopped
/// when the program ends. A program that needs the TLS port too uses the
/// other one, for all its tests (its certificates take a while to make).
ListServer& SharedListServer();
ListServer& SharedTlsListServer();

/// One test's part of a server: the paths under a folder of its own
/// ("/site7"), so that its requests, counts and files meet no other test's.
/// Targets and paths are given and answered without that folder.
class ListSite {
 public:
  explicit ListSite(ListServer& server = SharedListServer());

  /// Empty when the server is up, else why not.
  const std::string& error() const { return server_.error(); }
  std::string Url(const std::string& target) const { return server_.Url(prefix_ + target); }
  std::string SecureUrl(const std::string& target) const { return server_.SecureUrl(prefix_ + target); }
  std::string CaFile() const { return server_.CaFile(); }
  std::string OtherCaFile() const { return server_.OtherCaFile(); }
  /// The file that the server sends for path ("/ndxc/is/bib12.txt").
  std::string File(const std::string& path) const;
  /// While on, validators that name the file in place are answered with the
  /// file all the same (a server that ignores them).
  void IgnoreValidators(bool on) const;

  /// This site's requests, in order.
  std::vector<SeenRequest> Requests() const;
  int CountRequests(const std::string& path) const;
  /// TLS hellos on the plain port since the site was made.
  int TlsHellos() const { return server_.TlsHellos() - hellosBefore_; }

 private:
  ListServer& server_;
  std::string prefix_;
  int hellosBefore_ = 0;
};

/// The platform part: starts python3 list_server.py with these arguments
/// (dir as this process names it); stops and reaps it.
void* LaunchListServer(const std::string& script, const std::string& dir, bool tls, std::string* error);
void StopListServer(void* process);

}  // namespace zw::testing
