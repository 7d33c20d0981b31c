// Windows registry, read only.
#pragma once

#include <windows.h>

#include <string>

namespace zw::platform {

/// Reads one text value (at most 255 bytes) into *dest; 0 on success or the
/// system's error code. On failure *dest is the default text, or empty.
long ReadRegistryText(HKEY hive, const char* keyPath, const char* valueName,
                      const char* defaultText, std::string* dest);

}  // namespace zw::platform
