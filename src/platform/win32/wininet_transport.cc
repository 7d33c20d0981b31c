/*
 * Carries out HTTP GET requests through WinINet. A WinInetTransport holds the session, Connect
 * makes a connection to one server from it, and that opens requests; a request is sent before its
 * status, headers and body are read. Each of the three objects owns one handle and closes it, and
 * the time-outs are copied down from session to request. Failures are returned as text built from
 * the last error, so it must be fetched before another call changes it.
 */
#include "platform/win32/wininet_transport.h"

#include <windows.h>
#include <wininet.h>

#include <cstdio>
#include <string>
#include <vector>

#include "os/request_options.h"

namespace zw {

namespace {

// The portable flag values are handed to WinINet without translation, so they must equal its own.
// These checks stop the build if they drift apart.
static_assert(kListRequestFlags == (INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT |
                                    INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTO_REDIRECT |
                                    INTERNET_FLAG_RESYNCHRONIZE | INTERNET_FLAG_TRANSFER_BINARY));
static_assert(kFlagSecure == INTERNET_FLAG_SECURE);
static_assert(kAddHeaderReplace == HTTP_ADDREQ_FLAG_REPLACE);
static_assert(kAddHeaderAdd == HTTP_ADDREQ_FLAG_ADD);

constexpr DWORD_PTR kContext = 1;

// Set once a dial-up request was made; it is made at most once per program run.
bool dialUpRequested = false;

// The words of a WinINet or system error, as the internet classes give them.
std::string ErrorText(DWORD code) {
  char text[512] = {};
  DWORD n = 0;
  // The texts for WinINet's own codes are in wininet.dll, not in the system's message table. If
  // nothing is found there, the system table is tried.
  if (code >= INTERNET_ERROR_BASE && code <= INTERNET_ERROR_LAST) {
    n = FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                       GetModuleHandleA("wininet.dll"), code, 0, text, sizeof(text), nullptr);
  }
  if (n == 0)
    n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                       text, sizeof(text), nullptr);
  std::string s(text, n);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  // This code means that the details are in the server's last response, which then takes the place
  // of the general text.
  if (code == ERROR_INTERNET_EXTENDED_ERROR) {
    DWORD detail = 0, len = sizeof(text);
    if (InternetGetLastResponseInfoA(&detail, text, &len) && len > 0) s.assign(text, len);
  }
  char number[40];
  std::snprintf(number, sizeof(number), "error %lu", static_cast<unsigned long>(code));
  // The number is kept beside the words, as in "The operation timed out (error 12002)"; a code
  // without text gives "error 12002" by itself.
  return s.empty() ? std::string(number) : s + " (" + number + ")";
}

// Must directly follow the failed call, before anything else can set the thread's last error.
std::string LastErrorText() { return ErrorText(GetLastError()); }

// The five time-outs, in their order. They are set on the session, which
// hands them on to its connections and requests; they are set on each
// connection and request as well, for clients that do not hand them on.
void SetTimeouts(HINTERNET h, const TransportTimeouts& t) {
  const struct {
    DWORD option;
    DWORD value;
  } timeouts[] = {
      {INTERNET_OPTION_CONNECT_TIMEOUT, t.connectMs},
      {INTERNET_OPTION_SEND_TIMEOUT, t.sendMs},
      {INTERNET_OPTION_RECEIVE_TIMEOUT, t.receiveMs},
      {INTERNET_OPTION_DATA_SEND_TIMEOUT, t.dataSendMs},
      {INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, t.dataReceiveMs},
  };
  for (const auto& o : timeouts) {
    DWORD value = o.value;
    // The result is ignored on purpose of the loop: an option the client does not know leaves its
    // own time-out in force and the others are still set.
    InternetSetOptionA(h, o.option, &value, sizeof(value));
  }
}

// Owns the request handle. Close clears it, so the destructor may follow an explicit Close without
// closing it twice.
class WinInetRequest : public HttpRequest {
 public:
  WinInetRequest(HINTERNET h, const TransportTimeouts& t) : h_(h), timeouts_(t) {}
  ~WinInetRequest() override { Close(); }

  bool AddHeaders(std::string_view headers, uint32_t modifiers, std::string* error) override {
    // A string_view need not end in a zero, but the length -1 tells WinINet to look for one, hence
    // the copy.
    std::string text(headers);
    if (HttpAddRequestHeadersA(h_, text.c_str(), static_cast<DWORD>(-1), modifiers)) return true;
    *error = LastErrorText();
    return false;
  }

  bool Send(std::string* error) override {
    // No extra headers and no body. The session is synchronous, so this returns once the
    // response's headers are there or the request has failed.
    if (HttpSendRequestA(h_, nullptr, 0, nullptr, 0)) return true;
    *error = LastErrorText();
    return false;
  }

  bool QueryStatusCode(uint32_t* status, std::string* error) override {
    DWORD code = 0, len = sizeof(code);
    if (HttpQueryInfoA(h_, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &code, &len, nullptr)) {
      *status = code;
      return true;
    }
    *error = LastErrorText();
    return false;
  }

  // False has two meanings, told apart by *error: empty if the response lacks the header, the
  // reason if the query failed.
  bool QueryHeader(std::string_view name, std::string* value, std::string* error) override {
    error->clear();
    DWORD level = HTTP_QUERY_CUSTOM;
    if (name == "Content-Length") level = HTTP_QUERY_CONTENT_LENGTH;
    if (name == "Location") level = HTTP_QUERY_LOCATION;
    std::vector<char> buffer(256);
    for (int round = 0; round < 4; ++round) {
      std::string n(name);
      // For a custom header the buffer works both ways: the name goes in and the value comes out
      // over it. It is therefore filled again in each round and must be large enough for the name
      // and its zero.
      if (level == HTTP_QUERY_CUSTOM) {
        if (buffer.size() < n.size() + 1) buffer.resize(n.size() + 1);
        std::copy(n.begin(), n.end(), buffer.begin());
        buffer[n.size()] = '\0';
      }
      // Reset each round because the call overwrites it, with the value's length on success or the
      // size needed when the buffer is too small.
      DWORD len = static_cast<DWORD>(buffer.size());
      if (HttpQueryInfoA(h_, level, buffer.data(), &len, nullptr)) {
        value->assign(buffer.data(), len);
        return true;
      }
      DWORD code = GetLastError();
      if (code == ERROR_INSUFFICIENT_BUFFER) {
        // If 400 bytes are reported as needed, the next round has 401.
        buffer.resize(len + 1);
        continue;
      }
      if (code != ERROR_HTTP_HEADER_NOT_FOUND) *error = ErrorText(code);
      return false;
    }
    return false;
  }

  int Read(char* buffer, int capacity, std::string* error) override {
    // A read asks only for what has arrived: InternetReadFile would wait
    // until the whole buffer is full, past the download's time limit when a
    // server trickles. Asking first also brings a connection reset to light,
    // which a read alone may take for the end of a body without a length.
    DWORD available = 0;
    // Clears a stale code, so that a failure which sets none is not reported with an older call's
    // error.
    SetLastError(0);
    if (!InternetQueryDataAvailable(h_, &available, 0, 0)) {
      *error = LastErrorText();
      return -1;
    }
    // With a capacity of 8192, 1460 bytes waiting ask for 1460 and 20000 ask for 8192. With 0
    // waiting the full capacity is asked for, and the read itself settles whether the body has
    // ended.
    const DWORD want = available > 0 && available < static_cast<DWORD>(capacity) ? available
                                                                                 : static_cast<DWORD>(capacity);
    DWORD got = 0;
    SetLastError(0);
    if (!InternetReadFile(h_, buffer, want, &got)) {
      *error = LastErrorText();
      return -1;
    }
    // 0 is the end of the body; a smaller count than capacity is not.
    return static_cast<int>(got);
  }

  void Close() override {
    if (h_ != nullptr) InternetCloseHandle(h_);
    h_ = nullptr;
  }

  // WinINet bounds each wait, not all of them: the receive time-outs of the
  // request are lowered to what is left.
  void LimitWait(uint32_t ms) override {
    if (h_ == nullptr) return;
    // Measured against the configured value, not the last one set, so a later call may raise the
    // limit again but not above the original. With receiveMs at 30000, ms = 5000 gives 5000, 60000
    // gives 30000 and 0 gives 1.
    DWORD value = ms < timeouts_.receiveMs ? ms : timeouts_.receiveMs;
    if (value == 0) value = 1;
    InternetSetOptionA(h_, INTERNET_OPTION_RECEIVE_TIMEOUT, &value, sizeof(value));
    value = ms < timeouts_.dataReceiveMs ? ms : timeouts_.dataReceiveMs;
    if (value == 0) value = 1;
    InternetSetOptionA(h_, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, &value, sizeof(value));
  }

 private:
  HINTERNET h_;
  TransportTimeouts timeouts_;
};

// Owns the connection handle and keeps a copy of the time-outs for the requests it opens.
class WinInetConnection : public HttpConnection {
 public:
  WinInetConnection(HINTERNET h, const TransportTimeouts& t) : h_(h), timeouts_(t) { SetTimeouts(h_, t); }
  ~WinInetConnection() override { Close(); }

  std::unique_ptr<HttpRequest> OpenGetRequest(const std::string& object, uint32_t flags,
                                              std::string* error) override {
    // The null version lets WinINet pick its default. Whether the request is encrypted depends on
    // INTERNET_FLAG_SECURE in flags, not on the connection.
    HINTERNET r = HttpOpenRequestA(h_, "GET", object.c_str(), nullptr, nullptr, nullptr, flags, kContext);
    if (r == nullptr) {
      *error = LastErrorText();
      return nullptr;
    }
    // Set before the request is handed out, so they are in force when it is sent.
    SetTimeouts(r, timeouts_);
    return std::make_unique<WinInetRequest>(r, timeouts_);
  }

  void Close() override {
    if (h_ != nullptr) InternetCloseHandle(h_);
    h_ = nullptr;
  }

 private:
  HINTERNET h_;
  TransportTimeouts timeouts_;
};

}  // namespace

WinInetTransport::WinInetTransport(WinInetOptions options) : options_(options) {
  // Uses the proxy settings configured in Windows. A constructor cannot return an error, so a
  // failed open leaves session_ null, and the failure shows when Connect is called.
  HINTERNET s = InternetOpenA(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  session_ = s;
  if (s == nullptr) return;
  SetTimeouts(s, options_.timeouts);
}

WinInetTransport::~WinInetTransport() {
  if (session_ != nullptr) InternetCloseHandle(static_cast<HINTERNET>(session_));
}

bool WinInetTransport::ParseUrl(std::string_view url, UrlParts* parts) {
  std::string text(url);
  // No part can be longer than the whole URL, so buffers of its size plus a zero are enough for
  // each.
  std::vector<char> host(text.size() + 1), path(text.size() + 1), extra(text.size() + 1);
  URL_COMPONENTSA uc = {};
  uc.dwStructSize = sizeof(uc);
  uc.lpszHostName = host.data();
  uc.dwHostNameLength = static_cast<DWORD>(host.size());
  uc.lpszUrlPath = path.data();
  uc.dwUrlPathLength = static_cast<DWORD>(path.size());
  uc.lpszExtraInfo = extra.data();
  uc.dwExtraInfoLength = static_cast<DWORD>(extra.size());
  // On input the lengths are the buffers' sizes; on return they are those of the parts. If the URL
  // cannot be taken apart, *parts is not touched.
  if (!InternetCrackUrlA(text.c_str(), static_cast<DWORD>(text.size()), 0, &uc)) return false;
  switch (uc.nScheme) {
    case INTERNET_SCHEME_HTTP: parts->serviceType = kServiceHttp; break;
    case INTERNET_SCHEME_HTTPS: parts->serviceType = kServiceHttps; break;
    // Other schemes still return true, with service type 0, so the caller has to check the type.
    default: parts->serviceType = 0; break;
  }
  parts->server.assign(uc.lpszHostName, uc.dwHostNameLength);
  parts->port = uc.nPort;
  std::string object(uc.lpszUrlPath, uc.dwUrlPathLength);
  std::string query(uc.lpszExtraInfo, uc.dwExtraInfoLength);
  size_t hash = query.find('#');
  if (hash != std::string::npos) query.resize(hash);  // the fragment stays with the browser
  object += query;
  // A URL that ends after the host has an empty path, but a request line needs at least "/".
  parts->object = object.empty() ? "/" : object;
  return true;
}

std::unique_ptr<HttpConnection> WinInetTransport::Connect(const std::string& server, uint16_t port,
                                                          bool secure, std::string* error) {
  (void)secure;  // the request flags carry it
  // For HTTP this contacts nobody yet, so an unreachable server shows up when the request is sent.
  HINTERNET c = InternetConnectA(static_cast<HINTERNET>(session_), server.c_str(), port, nullptr, nullptr,
                                 INTERNET_SERVICE_HTTP, 0, kContext);
  if (c == nullptr) {
    *error = LastErrorText();
    return nullptr;
  }
  return std::make_unique<WinInetConnection>(c, options_.timeouts);
}

int WinInetTransport::EnsureDialUp() {
  // The answer is 1 even if the earlier attempt failed: it means "go on", not "connected".
  if (dialUpRequested) return 1;
  DWORD flags = 0;
  // Windows is set to work offline, so nothing is dialled. The flag stays unset, and a later call
  // may still dial.
  if (InternetGetConnectedState(&flags, 0) && (flags & INTERNET_CONNECTION_OFFLINE) != 0) return 1;
  BOOL dialled = InternetAutodial(INTERNET_AUTODIAL_FORCE_UNATTENDED,
                                  reinterpret_cast<HWND>(options_.ownerWindow));
  // Set whatever the outcome, so a failed dial is not repeated; its result goes to this first
  // caller alone.
  dialUpRequested = true;
  return dialled;
}

}  // namespace zw
