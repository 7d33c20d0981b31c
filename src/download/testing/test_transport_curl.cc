#include "download/curl_transport.h"
#include "download/testing/test_transport.h"

namespace zw::testing {

std::unique_ptr<HttpTransport> MakeTestTransport(const TransportTimeouts& timeouts) {
  CurlTransportOptions options;
  options.timeouts = timeouts;
  options.noProxy = "*";
  return std::make_unique<CurlTransport>(options);
}

}  // namespace zw::testing
