/*
 * Runs the list server script as a separate process and talks to it through files in one folder.
 * The constructor waits for "ports", the destructor writes "stop" and waits for "stopped", and the
 * request queries read "log" afresh on each call. Tests that share a server each take a ListSite,
 * whose path prefix keeps their files and requests apart.
 */
#include "download/testing/list_server.h"

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "testing/test_util.h"

#ifndef ZW_LIST_SERVER_SCRIPT
#error "ZW_LIST_SERVER_SCRIPT names list_server.py"
#endif

namespace zw::testing {

namespace {

// From "http=8080" and the key "http" this reads 8080, stopping at the first character that is no
// digit. 0 means that the key or its number is absent, which the constructor takes as not ready
// yet.
int PortAfter(const std::string& text, const std::string& key) {
  size_t at = text.find(key + "=");
  if (at == std::string::npos) return 0;
  int port = 0;
  for (size_t i = at + key.size() + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    port = port * 10 + (text[i] - '0');
  return port;
}

// Empty parts in the middle are kept, but a separator at the very end adds no part, and empty text
// gives an empty list.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) out.push_back(part);
  return out;
}

}  // namespace

// Failures are left in error_ and not thrown, so a caller has to check error() before using the
// ports. On success it returns from inside the loop, past the time-out message.
ListServer::ListServer(const std::string& dir, bool tls) : dir_(dir) {
  std::filesystem::create_directories(dir_);
  process_ = LaunchListServer(ZW_LIST_SERVER_SCRIPT, dir_, tls, &error_);
  if (process_ == nullptr) return;
  const std::string portsFile = (std::filesystem::path(dir_) / "ports").string();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (FileExists(portsFile)) {
      std::string text = ReadFile(portsFile);
      port_ = PortAfter(text, "http");
      tlsPort_ = PortAfter(text, "tls");
      // The TLS port is waited for only when TLS was asked for; otherwise it may stay 0.
      if (port_ != 0 && (!tls || tlsPort_ != 0)) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  error_ = "the list server did not start within 30 s (no " + portsFile + ")";
}

// The stop file asks the server to end by itself. After at most 5 seconds StopListServer is called
// whether or not the server has answered.
ListServer::~ListServer() {
  WriteFile((std::filesystem::path(dir_) / "stop").string(), "");
  if (process_ == nullptr) return;
  // Wait (a little) until the server has let go of its folder.
  const std::string stopped = (std::filesystem::path(dir_) / "stopped").string();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!FileExists(stopped) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  StopListServer(process_);
}

std::string ListServer::Url(const std::string& target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::string ListServer::SecureUrl(const std::string& target) const {
  return "https://127.0.0.1:" + std::to_string(tlsPort_) + target;
}

std::string ListServer::CaFile() const { return (std::filesystem::path(dir_) / "ca.pem").string(); }
std::string ListServer::OtherCaFile() const {
  return (std::filesystem::path(dir_) / "otherca.pem").string();
}

// A request is a line of tab-separated fields: REQ, target, method, scheme and, if present, the
// headers joined by "|". Other lines, such as TLSHELLO, are passed over.
std::vector<SeenRequest> ListServer::Requests() const {
  std::vector<SeenRequest> out;
  for (const std::string& line : Split(ReadFile((std::filesystem::path(dir_) / "log").string()), '\n')) {
    std::vector<std::string> f = Split(line, '\t');
    if (f.size() < 4 || f[0] != "REQ") continue;
    SeenRequest r;
    r.target = f[1];
    r.method = f[2];
    r.scheme = f[3];
    if (f.size() > 4) r.headers = Split(f[4], '|');
    out.push_back(std::move(r));
  }
  return out;
}

// The query is left out of the comparison: "/a.txt?size=10" counts for "/a.txt".
int ListServer::CountRequests(const std::string& path) const {
  int n = 0;
  for (const SeenRequest& r : Requests())
    if (r.target.substr(0, r.target.find('?')) == path) ++n;
  return n;
}

namespace {
// Destroyed in reverse: the server stops before its folder goes.
struct SharedServer {
  explicit SharedServer(bool tls) : server(dir.Sub("server"), tls) {}
  TempDir dir;
  ListServer server;
};
}  // namespace

// The server starts at the first call and is reused by later ones until the program ends.
ListServer& SharedListServer() {
  static SharedServer shared(/*tls=*/false);
  return shared.server;
}

ListServer& SharedTlsListServer() {
  static SharedServer shared(/*tls=*/true);
  return shared.server;
}

// The counter belongs to the server, so its sites are "/site1", "/site2" and so on without
// repeats. The TLSHELLO lines already logged are noted as a starting point.
ListSite::ListSite(ListServer& server)
    : server_(server), prefix_("/site" + std::to_string(++server.sites_)), hellosBefore_(server.TlsHellos()) {}

std::string ListSite::File(const std::string& path) const {
  // The prefix loses its leading slash because joining an absolute path would discard the folder
  // before it. "/a.txt" at "/site3" becomes files/site3/a.txt under the server's folder.
  return (std::filesystem::path(server_.dir_) / "files" / (prefix_.substr(1) + path)).make_preferred().string();
}

void ListSite::IgnoreValidators(bool on) const {
  const std::string marker = File("/ignore-validators");
  if (on) {
    WriteFile(marker, "");
  } else {
    // With an error code, removing a marker that was not there does not throw.
    std::error_code ec;
    std::filesystem::remove(marker, ec);
  }
}

std::vector<SeenRequest> ListSite::Requests() const {
  std::vector<SeenRequest> out;
  for (SeenRequest& r : server_.Requests()) {
    // The slash after the prefix matters: without it "/site1" would also claim the requests of
    // "/site12". The prefix is then cut off, so tests see the paths they asked for.
    if (r.target.compare(0, prefix_.size() + 1, prefix_ + "/") != 0) continue;
    r.target.erase(0, prefix_.size());
    out.push_back(std::move(r));
  }
  return out;
}

int ListSite::CountRequests(const std::string& path) const { return server_.CountRequests(prefix_ + path); }

int ListServer::TlsHellos() const {
  int n = 0;
  for (const std::string& line : Split(ReadFile((std::filesystem::path(dir_) / "log").string()), '\n'))
    if (line == "TLSHELLO") ++n;
  return n;
}

}  // namespace zw::testing
