// The operating system's Env: POSIX (posix/env_posix.cc) or Win32
// (win32/env_win32.cc), chosen at build time. main makes it once.
#pragma once

#include <memory>

#include "os/env.h"

namespace zw::platform {

std::unique_ptr<Env> MakeDefaultEnv();

}  // namespace zw::platform
