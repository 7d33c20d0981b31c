// The platform's transport with time-outs of the test's choosing, reaching
// 127.0.0.1 without any proxy.
#pragma once

#include <memory>

#include "common/http_transport.h"

namespace zw::testing {

std::unique_ptr<HttpTransport> MakeTestTransport(const TransportTimeouts& timeouts);

/// True when the client reads a connection reset as the end of a body that
/// has no Content-Length (Wine's WinINet does; Windows and libcurl do not).
bool ResetLooksLikeEnd();

}  // namespace zw::testing
