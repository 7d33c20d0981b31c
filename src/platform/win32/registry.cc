/*
 * Looks up a single registry value and reports the outcome as a code, so that a caller can try
 * several places in turn.
 */
#include "platform/win32/registry.h"

namespace zw::platform {

long ReadRegistryText(HKEY hive, const char* keyPath, const char* valueName,
                      const char* defaultText, std::string* dest) {
  dest->clear();
  HKEY key;
  LONG rc = RegOpenKeyExA(hive, keyPath, 0, KEY_READ, &key);
  if (rc == ERROR_SUCCESS) {
    char buf[256] = {};
    DWORD size = 255;  // the value must fit 255 bytes; its type is not examined
    rc = RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(key);
    if (rc == ERROR_SUCCESS) {
      // size includes a stored terminator: "abc" kept as 4 bytes ends again at buf[4], and 255
      // bytes without one end at buf[255].
      buf[size < 256 ? size : 255] = '\0';
      *dest = buf;
      return 0;
    }
  }
  if (defaultText != nullptr) *dest = defaultText;
  return rc;
}

}  // namespace zw::platform
