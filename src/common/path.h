// Paths are formed as the host forms them: a base directory followed by a
// pattern written with backslashes, e.g. MakePath(installDir, "\\Data\\x.bin").
// The backslashes become the platform's separator; the base is used as it is.
#pragma once

#include <string>
#include <string_view>

#include "os/path_separator.h"

namespace zw {

std::string MakePath(std::string_view base, std::string_view pattern);

}  // namespace zw
