#include <signal.h>
#include <unistd.h>

#include "platform/temp_guard.h"

namespace zw::platform {

namespace {

// Async-signal-safe: atomics, unlink and raise only.
void RemoveAndStop(int sig) {
  if (detail::stopHolds.load() > 0) {
    detail::heldStop.store(sig);  // raised again when the hold ends
    return;
  }
  for (int i = 0; i < detail::kGuardSlots; ++i)
    if (const char* p = detail::SlotPath(i)) unlink(p);
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void HoldStops(bool hold) {
  if (hold) {
    detail::stopHolds.fetch_add(1);
    return;
  }
  if (detail::stopHolds.fetch_sub(1) != 1) return;
  if (const int sig = detail::heldStop.exchange(0); sig != 0) raise(sig);
}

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
