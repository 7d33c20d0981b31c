// The system's text for a Windows error code.
#pragma once

#include <windows.h>

#include <string>

namespace zw::platform {

/// "The system cannot find the path specified." without the line break; the
/// number when the system has no text for it.
std::string SystemErrorText(DWORD error);

}  // namespace zw::platform
