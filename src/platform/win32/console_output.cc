// The console's output code page is the console's, not the program's: it
// stays after the program ends, so the one it had is put back.
#include "platform/console_output.h"

#include <windows.h>

namespace zw::platform {

Utf8Console::Utf8Console() {
  const UINT before = GetConsoleOutputCP();  // 0 without a console
  if (before != 0 && before != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) previous_ = before;
}

Utf8Console::~Utf8Console() {
  if (previous_ != 0) SetConsoleOutputCP(previous_);
}

}  // namespace zw::platform
