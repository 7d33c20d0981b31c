/*
 * Turns a Windows error code into a phrase that can end a message, falling back to the bare
 * number.
 */
#include "platform/win32/system_error.h"

#include <cstdio>

namespace zw::platform {

std::string SystemErrorText(DWORD error) {
  char buf[512];
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                           MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), buf, sizeof(buf), nullptr);
  // The English text may not be installed; language 0 lets the system choose one it has.
  if (n == 0)
    n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                       buf, sizeof(buf), nullptr);
  std::string text(buf, n);
  // System messages end in a full stop and a line break; both go, so "Access is denied.\r\n"
  // becomes "Access is denied".
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                           text.back() == '.'))
    text.pop_back();
  if (text.empty()) {
    std::snprintf(buf, sizeof(buf), "system error %lu", error);
    text = buf;
  }
  return text;
}

}  // namespace zw::platform
