#include <signal.h>
#include <unistd.h>

#include "platform/temp_guard.h"

namespace zw::platform {

namespace {

// Async-signal-safe: unlink and raise only.
void RemoveAndStop(int sig) {
  for (int i = 0; i < detail::kGuardSlots; ++i)
    if (const char* p = detail::SlotPath(i)) unlink(p);
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void InstallStopHandlers() {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old = {};
    // A signal that the caller ignores (nohup, a background job) stays ignored.
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction sa = {};
    sa.sa_handler = RemoveAndStop;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
}

}  // namespace zw::platform
