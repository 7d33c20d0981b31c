#include <windows.h>

#include "platform/temp_guard.h"

namespace zw::platform {

namespace {

// Runs on a thread of its own; the files are shared for deletion, so they go
// once the process has closed them.
BOOL WINAPI RemoveAndStop(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    // Files going in place together go first (a closing console gives
    // the handler a few seconds).
    while (detail::stopHolds.load() > 0) Sleep(10);
    for (int i = 0; i < detail::kGuardSlots; ++i)
      if (const char* p = detail::SlotPath(i)) DeleteFileA(p);
  }
  return FALSE;  // the default handling ends the process
}

}  // namespace

void HoldStops(bool hold) {
  if (hold)
    detail::stopHolds.fetch_add(1);
  else
    detail::stopHolds.fetch_sub(1);
}

void InstallStopHandlers() { SetConsoleCtrlHandler(RemoveAndStop, TRUE); }

}  // namespace zw::platform
