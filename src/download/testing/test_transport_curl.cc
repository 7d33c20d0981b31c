/*
 * Builds the libcurl transport for the tests; noProxy "*" turns proxies off for every host,
 * whatever the environment sets.
 */
#include "download/testing/test_transport.h"
#include "platform/posix/curl_transport.h"

namespace zw::testing {

std::unique_ptr<HttpTransport> MakeTestTransport(const TransportTimeouts& timeouts) {
  CurlTransportOptions options;
  options.timeouts = timeouts;
  options.noProxy = "*";
  return std::make_unique<CurlTransport>(options);
}

}  // namespace zw::testing
