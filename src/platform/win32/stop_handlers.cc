#include <windows.h>

#include "platform/temp_guard.h"

namespace zw::platform {

namespace {

// Runs on a thread of its own; the files are shared for deletion, so they go
// once the process has closed them.
BOOL WINAPI RemoveAndStop(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    for (int i = 0; i < detail::kGuardSlots; ++i)
      if (const char* p = detail::SlotPath(i)) DeleteFileA(p);
  }
  return FALSE;  // the default handling ends the process
}

}  // namespace

void InstallStopHandlers() { SetConsoleCtrlHandler(RemoveAndStop, TRUE); }

}  // namespace zw::platform
