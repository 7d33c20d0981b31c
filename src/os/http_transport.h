// The HTTP client underneath the list download: a session that splits
// addresses and opens connections, a connection that opens requests, and a
// request that sends, answers status and header questions and hands out the
// body piece by piece. WinINet serves it on Windows and libcurl on Linux.
// Nothing here throws: every call says whether it worked and, when it did
// not, why in an error text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zw {

/// Service types of a split address (the numbering of the Windows internet
/// classes: HTTP is 3, HTTPS is 4107).
constexpr uint32_t kServiceHttp = 3;
constexpr uint32_t kServiceHttps = 4107;

/// The parts of a list address.
struct UrlParts {
  uint32_t serviceType = 0;  // kServiceHttp, kServiceHttps, or another scheme's number
  std::string server;        // host name or address, without brackets
  std::string object;        // path with its query, "/" at least
  uint16_t port = 0;         // given or the scheme's default
};

/// Time limits of each blocking step, in milliseconds.
struct TransportTimeouts {
  uint32_t connectMs = 60000;
  uint32_t sendMs = 60000;
  uint32_t receiveMs = 60000;
  uint32_t dataSendMs = 60000;
  uint32_t dataReceiveMs = 60000;
};

class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  /// Adds request header lines ("Name: value\r\n" each) with the given
  /// modifier flags (0x80000000: replace a header of the same name).
  virtual bool AddHeaders(std::string_view headers, uint32_t modifiers, std::string* error) = 0;
  /// Sends the request and waits until the response status and headers are in.
  virtual bool Send(std::string* error) = 0;
  virtual bool QueryStatusCode(uint32_t* status, std::string* error) = 0;
  /// The value of a response header. False with an empty error when the
  /// response has no such header.
  virtual bool QueryHeader(std::string_view name, std::string* value, std::string* error) = 0;
  /// Reads at most capacity bytes of the body: the count read, 0 at the end
  /// of the body, -1 with *error when the body could not be read.
  virtual int Read(char* buffer, int capacity, std::string* error) = 0;
  /// Ends the request; harmless when already closed.
  virtual void Close() = 0;
  /// Bounds the waits of the calls that follow (Send, Read) to ms in all,
  /// below their own time-outs: what is left of the download's time limit.
  /// A call cut short by it fails as a time-out does.
  virtual void LimitWait(uint32_t ms) { (void)ms; }
};

class HttpConnection {
 public:
  virtual ~HttpConnection() = default;
  /// Opens a GET request for object (path and query) with the request flags
  /// of the Windows internet client (see request_options.h).
  virtual std::unique_ptr<HttpRequest> OpenGetRequest(const std::string& object, uint32_t flags,
                                                      std::string* error) = 0;
  virtual void Close() = 0;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  /// False when the internet session could not be created.
  virtual bool SessionOpen() const = 0;
  /// Splits an address. False when it is not an address at all; parts then
  /// holds what could be read.
  virtual bool ParseUrl(std::string_view url, UrlParts* parts) = 0;
  /// A connection to server:port. Null with an error text when it fails;
  /// null with an empty error when the session gave no connection object.
  virtual std::unique_ptr<HttpConnection> Connect(const std::string& server, uint16_t port,
                                                  bool secure, std::string* error) = 0;
  /// Asks the system to dial its default connection, at most once per
  /// program run; returns the dialler's answer (1 when nothing was done).
  virtual int EnsureDialUp() = 0;
};

}  // namespace zw
