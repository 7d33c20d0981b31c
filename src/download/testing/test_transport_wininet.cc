/*
 * Builds the WinINet transport for the tests, with the caller's time-outs and the other options at
 * their defaults.
 */
#include <windows.h>

#include "download/testing/test_transport.h"
#include "platform/win32/wininet_transport.h"

namespace zw::testing {

std::unique_ptr<HttpTransport> MakeTestTransport(const TransportTimeouts& timeouts) {
  WinInetOptions options;
  options.timeouts = timeouts;
  return std::make_unique<WinInetTransport>(options);
}

}  // namespace zw::testing
