// The platform's HTTP client with the list download's settings: WinINet on
// Windows, libcurl elsewhere, 60-second time-outs.
#pragma once

#include <cstdint>
#include <memory>

#include "download/http_transport.h"

namespace zw {

/// ownerWindow: the window that owns a dial-up request (Windows), 0 for none.
std::unique_ptr<HttpTransport> MakePlatformTransport(uintptr_t ownerWindow = 0);

}  // namespace zw
