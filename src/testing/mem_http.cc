/*
 * Serves GET requests from a map instead of a network. ParseUrl splits an address, Connect joins
 * scheme and server into a base, and OpenGetRequest adds the object to get the key it looks up.
 * The request then holds a pointer to the answer, or null for a 404 without a body. Answers are
 * not copied, so the table must also outlive connections and requests.
 */
#include "testing/mem_http.h"

#include <algorithm>
#include <cstring>

namespace zw::testing {

namespace {

class MemRequest : public HttpRequest {
 public:
  explicit MemRequest(const HttpAnswer* answer) : answer_(answer) {}
  bool AddHeaders(std::string_view, uint32_t, std::string*) override { return true; }
  bool Send(std::string*) override { return true; }
  bool QueryStatusCode(uint32_t* status, std::string*) override {
    *status = answer_ != nullptr ? answer_->status : 404;
    return true;
  }
  bool QueryHeader(std::string_view name, std::string* value, std::string* error) override {
    error->clear();
    // The name has to match in this exact spelling; otherwise the result is false with an empty
    // error.
    if (name != "Content-Length" || answer_ == nullptr) return false;
    *value = std::to_string(answer_->body.size());
    return true;
  }
  int Read(char* buffer, int capacity, std::string*) override {
    if (answer_ == nullptr) return 0;
    // Since at_ stops at the body's size, the subtraction cannot wrap. A body of 10 bytes read
    // with capacity 4 gives 4, 4, 2 and then 0. The capacity must not be negative, as the cast
    // would make it huge.
    const size_t n = std::min(static_cast<size_t>(capacity), answer_->body.size() - at_);
    std::memcpy(buffer, answer_->body.data() + at_, n);
    at_ += n;
    return static_cast<int>(n);
  }
  void Close() override {}

 private:
  const HttpAnswer* answer_;
  size_t at_ = 0;
};

class MemConnection : public HttpConnection {
 public:
  MemConnection(const HttpPages& pages, std::string base) : pages_(pages), base_(std::move(base)) {}
  std::unique_ptr<HttpRequest> OpenGetRequest(const std::string& object, uint32_t,
                                              std::string*) override {
    auto it = pages_.find(base_ + object);
    return std::make_unique<MemRequest>(it == pages_.end() ? nullptr : &it->second);
  }
  void Close() override {}

 private:
  const HttpPages& pages_;
  std::string base_;
};

class MemHttpClient : public HttpTransport {
 public:
  MemHttpClient(const HttpPages& pages, bool open) : pages_(pages), open_(open) {}
  bool SessionOpen() const override { return open_; }
  bool ParseUrl(std::string_view url, UrlParts* parts) override {
    size_t colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    std::string_view scheme = url.substr(0, colon);
    // An unknown scheme does not fail the parse; it gives serviceType 0, which the caller has to
    // look at.
    parts->serviceType = scheme == "https" ? kServiceHttps : scheme == "http" ? kServiceHttp : 0;
    std::string_view rest = url.substr(colon + 3);
    size_t slash = rest.find_first_of("/?");
    parts->server = std::string(rest.substr(0, slash));
    parts->object = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    if (parts->object[0] == '?') parts->object.insert(0, 1, '/');
    parts->port = parts->serviceType == kServiceHttps ? 443 : 80;
    return true;
  }
  std::unique_ptr<HttpConnection> Connect(const std::string& server, uint16_t, bool secure,
                                          std::string*) override {
    return std::make_unique<MemConnection>(pages_, (secure ? "https://" : "http://") + server);
  }
  int EnsureDialUp() override { return 1; }

 private:
  const HttpPages& pages_;
  bool open_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeMemHttpClient(const HttpPages& pages, bool sessionOpen) {
  return std::make_unique<MemHttpClient>(pages, sessionOpen);
}

}  // namespace zw::testing
