/*
 * Fetches http and https bodies on demand: the transport owns one libcurl multi handle, a
 * connection adds the address base, and a request runs its own easy handle on that multi handle.
 * This code starts no thread; bytes move while Send or Read runs Pump, whose libcurl callbacks
 * fill the header list and one pending piece that Read copies out. Headers are added before Send,
 * and Send must succeed before status, headers or body are asked for. Connections and requests
 * borrow the multi handle and the options, so they must be gone before the transport is destroyed.
 */
#include "platform/posix/curl_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "os/request_options.h"

namespace zw {

namespace {

using Clock = std::chrono::steady_clock;

// Folds ASCII letters only, whatever the locale, which is enough for header names and URL schemes.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// CR and LF are cut at the back only, because libcurl hands each header line over with its line
// end.
std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// One GET on the transport's multi handle. The write callback takes one
// network piece at a time; while the reader has not taken all of it the
// transfer is paused, so nothing piles up in memory.
class CurlRequest : public HttpRequest {
 public:
  // When curl gives no handle, easy_ stays null and valid() reports it. libcurl copies the string
  // options but keeps the pointers to this object and to errorBuffer_, so the object must not move
  // while the handle lives.
  CurlRequest(CURLM* multi, std::string url, bool secure, const CurlTransportOptions& options,
              std::shared_ptr<CurlTransportStats> stats)
      : multi_(multi), url_(std::move(url)), options_(options), stats_(std::move(stats)) {
    easy_ = curl_easy_init();
    if (easy_ == nullptr) return;
    errorBuffer_[0] = '\0';
    const TransportTimeouts& t = options_.timeouts;
    curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // A 3xx answer is handed to the caller as it stands.
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    // Through a proxy the tunnel's own "200 Connection established" would
    // otherwise reach the header callback as if it were the server's answer.
    curl_easy_setopt(easy_, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.connectMs));
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host; the peer check alone covers just
    // the chain of issuers.
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caBundle.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, options_.caBundle.c_str());
    if (!options_.noProxy.empty()) curl_easy_setopt(easy_, CURLOPT_NOPROXY, options_.noProxy.c_str());
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlRequest::OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlRequest::OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    (void)secure;  // the scheme of url_ says it
  }

  ~CurlRequest() override { Close(); }

  bool valid() const { return easy_ != nullptr; }

  // Splits the block at CR LF: "A: 1\r\nB: 2" gives two list entries, and the last line needs no
  // line end. Further calls before Send add to the same list.
  bool AddHeaders(std::string_view headers, uint32_t modifiers, std::string* error) override {
    // Every header given replaces curl's own of the same name, which is what
    // the replace modifier asks for.
    (void)modifiers;
    while (!headers.empty()) {
      size_t end = headers.find("\r\n");
      std::string line(headers.substr(0, end));
      headers.remove_prefix(end == std::string_view::npos ? headers.size() : end + 2);
      if (line.empty()) continue;
      // The result goes to a separate variable because a failed append returns null and leaves the
      // old list intact; headerList_ must still point to it for Close to free it.
      curl_slist* next = curl_slist_append(headerList_, line.c_str());
      if (next == nullptr) {
        *error = "out of memory for the request headers";
        return false;
      }
      headerList_ = next;
    }
    // libcurl keeps the pointer and does not copy the list, so the list has to outlive the
    // transfer.
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    return true;
  }

  // Starts the transfer and returns once the final header block is in; the first body piece may
  // already be waiting in pending_ by then.
  bool Send(std::string* error) override {
    CURLMcode mc = curl_multi_add_handle(multi_, easy_);
    if (mc != CURLM_OK) {
      *error = curl_multi_strerror(mc);
      return false;
    }
    added_ = true;
    const TransportTimeouts& t = options_.timeouts;
    // Connecting does not count as activity in Pump, so the idle limit has to cover the connect
    // time as well as the longer of the send and receive limits.
    Pump([this] { return headersDone_; }, t.connectMs + std::max(t.sendMs, t.receiveMs));
    // Complete headers count as success even if the transfer has failed since; Read reports that
    // failure after handing out what did arrive.
    if (headersDone_) return true;
    *error = ErrorText();
    return false;
  }

  bool QueryStatusCode(uint32_t* status, std::string* error) override {
    long code = 0;
    CURLcode rc = curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
    if (rc != CURLE_OK) {
      *error = curl_easy_strerror(rc);
      return false;
    }
    *status = static_cast<uint32_t>(code);
    return true;
  }

  // False with an empty error means that the header is absent. If a name occurs twice, the first
  // value is returned.
  bool QueryHeader(std::string_view name, std::string* value, std::string* error) override {
    error->clear();
    for (const auto& [n, v] : responseHeaders_) {
      if (EqualNoCase(n, name)) {
        *value = v;
        return true;
      }
    }
    return false;
  }

  // Returns the bytes copied, 0 at the end of the body, or -1 with an error. A held piece is used
  // up before done_ is looked at, so bytes that came in just before the end or a failure are still
  // delivered.
  int Read(char* buffer, int capacity, std::string* error) override {
    if (capacity <= 0) return 0;
    if (pendingPos_ == pending_.size()) {
      pending_.clear();
      pendingPos_ = 0;
      if (done_) return Finished(error);
      lastActivity_ = Clock::now();
      if (paused_) {
        // Cleared before the call, because OnBody can run inside curl_easy_pause and set it again
        // when a second piece follows the first; clearing it afterwards would lose that pause and
        // the transfer would stay stopped.
        paused_ = false;
        curl_easy_pause(easy_, CURLPAUSE_CONT);  // may hand over the held piece at once
      }
      Pump([this] { return pendingPos_ < pending_.size(); }, options_.timeouts.dataReceiveMs);
      if (pendingPos_ == pending_.size()) return Finished(error);
    }
    // With a piece of 16000 bytes and a capacity of 4096, four calls return 4096, 4096, 4096 and
    // 3712, and the fifth asks the network again.
    size_t n = std::min(static_cast<size_t>(capacity), pending_.size() - pendingPos_);
    std::memcpy(buffer, pending_.data() + pendingPos_, n);
    pendingPos_ += n;
    return static_cast<int>(n);
  }

  // Sets one deadline for all later waits, counted from this call, beside the idle limit that
  // starts afresh with each Pump.
  void LimitWait(uint32_t ms) override { waitUntil_ = Clock::now() + std::chrono::milliseconds(ms); }

  // May be called repeatedly; the destructor relies on that. The easy handle leaves the multi
  // handle before it is freed, and the header list goes last because the easy handle refers to it.
  void Close() override {
    if (easy_ == nullptr) return;
    if (added_) curl_multi_remove_handle(multi_, easy_);
    added_ = false;
    curl_easy_cleanup(easy_);
    easy_ = nullptr;
    curl_slist_free_all(headerList_);
    headerList_ = nullptr;
    pending_.clear();
    pending_.shrink_to_fit();
  }

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<CurlRequest*>(self);
    const size_t n = size * count;
    r->lastActivity_ = Clock::now();
    // The body follows the last header line, also when libcurl took a line
    // that is not blank here (CR and another byte) as the end of the headers.
    r->headersDone_ = true;
    // Refusing a piece copies nothing: libcurl keeps it and delivers it again once the transfer is
    // resumed. Overwriting pending_ here would lose the bytes that Read has not taken yet.
    if (r->pendingPos_ < r->pending_.size()) {
      r->paused_ = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    r->pending_.assign(data, n);
    r->pendingPos_ = 0;
    r->stats_->peakBufferedBytes = std::max(r->stats_->peakBufferedBytes, r->pending_.size() - r->pendingPos_);
    return n;
  }

  // Receives one header line per call and must return its full length, since libcurl treats any
  // other count as an error and ends the transfer.
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<CurlRequest*>(self);
    const size_t n = size * count;
    r->lastActivity_ = Clock::now();
    std::string_view line(data, n);
    if (line.substr(0, 5) == "HTTP/") {  // a new response (after an interim one)
      r->responseHeaders_.clear();
      r->interim_ = false;
      size_t sp = line.find(' ');
      // The first digit of the status decides: "HTTP/1.1 100 Continue" is interim, so its blank
      // line does not end the wait, while the "HTTP/1.1 200 OK" after it clears the flag and the
      // headers collected so far.
      if (sp != std::string_view::npos && sp + 1 < line.size()) r->interim_ = line[sp + 1] == '1';
      return n;
    }
    std::string_view trimmed = TrimSpace(line);
    if (trimmed.empty()) {
      if (!r->interim_) r->headersDone_ = true;
      return n;
    }
    // "Content-Length: 5" is stored as the pair "Content-Length" and "5"; a line without a colon
    // is dropped.
    size_t colon = trimmed.find(':');
    if (colon != std::string_view::npos)
      r->responseHeaders_.emplace_back(std::string(TrimSpace(trimmed.substr(0, colon))),
                                       std::string(TrimSpace(trimmed.substr(colon + 1))));
    return n;
  }

  // Drives the transfer until ready() holds, the transfer ends, or nothing
  // has arrived for limitMs.
  void Pump(const std::function<bool()>& ready, uint32_t limitMs) {
    // The idle time starts here, so time the reader spent between two calls is not held against
    // the server.
    lastActivity_ = Clock::now();
    while (!ready() && !done_) {
      int running = 0;
      CURLMcode mc = curl_multi_perform(multi_, &running);
      if (mc != CURLM_OK) {
        Fail(std::string("transfer error: ") + curl_multi_strerror(mc));
        return;
      }
      int queued = 0;
      // The end of a transfer is announced only through this queue; the result is copied at once
      // because the message does not outlive later calls on the handle.
      while (CURLMsg* m = curl_multi_info_read(multi_, &queued)) {
        if (m->msg == CURLMSG_DONE && m->easy_handle == easy_) {
          done_ = true;
          result_ = m->data.result;
        }
      }
      // Looked at before the clocks, so data that arrived in this very round wins over a time-out.
      if (ready() || done_) return;
      if (Clock::now() >= waitUntil_) {
        Fail("time-out: the download's time limit was reached");
        return;
      }
      auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastActivity_);
      if (idle.count() >= static_cast<long long>(limitMs)) {
        Fail("time-out: nothing from the server for " + std::to_string(limitMs) + " ms");
        return;
      }
      long long left = static_cast<long long>(limitMs) - idle.count();
      // Waits at most 100 ms at a time so that the waitUntil_ deadline is noticed soon. With a
      // limit of 5000 ms and 4950 ms idle, the wait is 50 ms.
      curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::min<long long>(left, 100)), nullptr);
    }
  }

  // Ends the request for good: done_ stops later pumping and the result is no longer CURLE_OK, so
  // Finished reports -1. The code chosen is not shown to the caller, as ownError_ comes first in
  // ErrorText.
  void Fail(std::string text) {
    done_ = true;
    result_ = CURLE_OPERATION_TIMEDOUT;
    ownError_ = std::move(text);
  }

  // An end counts as the end of the body only when curl reported success; a body cut short of its
  // announced length gives -1.
  int Finished(std::string* error) {
    if (result_ == CURLE_OK && done_) return 0;
    *error = ErrorText();
    return -1;
  }

  // Goes from the most specific text to the least: this class's own, then curl's detail for this
  // transfer, then the general text of the result code.
  std::string ErrorText() const {
    if (!ownError_.empty()) return ownError_;
    if (!done_) return "the transfer stopped";
    if (errorBuffer_[0] != '\0') return errorBuffer_;
    if (result_ == CURLE_OK) return "the server closed the connection before its answer";
    return curl_easy_strerror(result_);
  }

  CURLM* multi_;
  CURL* easy_ = nullptr;
  std::string url_;
  // Refers to the options inside the transport's Session.
  const CurlTransportOptions& options_;
  std::shared_ptr<CurlTransportStats> stats_;
  curl_slist* headerList_ = nullptr;
  char errorBuffer_[CURL_ERROR_SIZE];
  bool added_ = false;
  bool headersDone_ = false;
  bool interim_ = false;
  bool done_ = false;
  bool paused_ = false;
  CURLcode result_ = CURLE_OK;
  std::string ownError_;
  std::vector<std::pair<std::string, std::string>> responseHeaders_;
  std::string pending_;
  // Bytes of pending_ already read; equal to its size when nothing is held.
  size_t pendingPos_ = 0;
  Clock::time_point lastActivity_ = Clock::now();
  Clock::time_point waitUntil_ = Clock::time_point::max();
};

// Holds no socket of its own: nothing goes over the network until a request's Send, and Close has
// nothing to release.
class CurlConnection : public HttpConnection {
 public:
  CurlConnection(CURLM* multi, std::string base, bool secure, const CurlTransportOptions& options,
                 std::shared_ptr<CurlTransportStats> stats)
      : multi_(multi), base_(std::move(base)), secure_(secure), options_(options), stats_(std::move(stats)) {}

  std::unique_ptr<HttpRequest> OpenGetRequest(const std::string& object, uint32_t flags,
                                              std::string* error) override {
    // The scheme was fixed in base_ at Connect, so a differing flag is refused here instead of
    // being silently overruled.
    if (((flags & kFlagSecure) != 0) != secure_) {
      *error = "the request's secure flag does not match the connection";
      return nullptr;
    }
    auto r = std::make_unique<CurlRequest>(multi_, base_ + object, secure_, options_, stats_);
    if (!r->valid()) {
      *error = "cannot create a curl request";
      return nullptr;
    }
    return r;
  }
  void Close() override {}

 private:
  CURLM* multi_;
  std::string base_;
  bool secure_;
  const CurlTransportOptions& options_;
  std::shared_ptr<CurlTransportStats> stats_;
};

// A part that is absent, such as the query, comes back as an empty string. The text belongs to
// libcurl and is copied before curl_free.
std::string UrlPart(CURLU* u, CURLUPart part, unsigned flags) {
  char* text = nullptr;
  if (curl_url_get(u, part, &text, flags) != CURLUE_OK || text == nullptr) return {};
  std::string s(text);
  curl_free(text);
  return s;
}

}  // namespace

// Lives on the heap behind a pointer, which gives the options a fixed address for the references
// held by connections and requests.
struct CurlTransport::Session {
  CurlTransportOptions options;
  CURLM* multi = nullptr;
};

// libcurl's global set-up runs once per process, whichever transport comes first. If it fails,
// every transport keeps a null multi handle and SessionOpen is false.
CurlTransport::CurlTransport(CurlTransportOptions options)
    : session_(std::make_unique<Session>()), stats_(std::make_shared<CurlTransportStats>()) {
  static std::once_flag once;
  static bool globalOk = false;
  std::call_once(once, [] { globalOk = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  session_->options = std::move(options);
  if (globalOk) session_->multi = curl_multi_init();
}

CurlTransport::~CurlTransport() {
  if (session_->multi != nullptr) curl_multi_cleanup(session_->multi);
}

bool CurlTransport::SessionOpen() const { return session_->multi != nullptr; }

// Returns false and leaves parts untouched when the address cannot be split, for instance without
// a scheme. A scheme other than http and https still succeeds, with serviceType 0.
bool CurlTransport::ParseUrl(std::string_view url, UrlParts* parts) {
  CURLU* u = curl_url();
  if (u == nullptr) return false;
  std::string text(url);
  bool ok = curl_url_set(u, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
  if (ok) {
    std::string scheme = UrlPart(u, CURLUPART_SCHEME, 0);
    parts->serviceType = EqualNoCase(scheme, "https") ? kServiceHttps
                         : EqualNoCase(scheme, "http") ? kServiceHttp
                                                       : 0;
    std::string host = UrlPart(u, CURLUPART_HOST, 0);
    // The brackets of an IPv6 host go, "[::1]" becoming "::1"; Connect puts them back.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
      host.pop_back();
      host.erase(0, 1);
    }
    parts->server = host;
    std::string port = UrlPart(u, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    unsigned value = 0;
    // Stops adding digits once the value passes 65535, so it cannot overflow: "99999" ends as
    // 99999 and is stored as port 0.
    for (char c : port) value = (c >= '0' && c <= '9' && value < 65536) ? value * 10 + (c - '0') : value;
    parts->port = static_cast<uint16_t>(value <= 65535 ? value : 0);
    std::string object = UrlPart(u, CURLUPART_PATH, 0);
    if (object.empty()) object.assign(1, '/');
    // Path and query stay in their encoded form. For "/b12.txt?a=1&b=%20#top" the object is
    // "/b12.txt?a=1&b=%20"; the fragment is not part of a request.
    std::string query = UrlPart(u, CURLUPART_QUERY, 0);
    if (!query.empty()) object += '?';
    object += query;
    parts->object = std::move(object);
  }
  curl_url_cleanup(u);
  return ok;
}

std::unique_ptr<HttpConnection> CurlTransport::Connect(const std::string& server, uint16_t port,
                                                       bool secure, std::string* error) {
  if (session_->multi == nullptr) {
    *error = "no curl session";
    return nullptr;
  }
  if (server.empty()) {
    *error = "the address names no server";
    return nullptr;
  }
  std::string host = server.find(':') != std::string::npos ? "[" + server + "]" : server;
  std::string base = (secure ? "https://" : "http://") + host + ":" + std::to_string(port);
  return std::make_unique<CurlConnection>(session_->multi, std::move(base), secure, session_->options, stats_);
}

}  // namespace zw
