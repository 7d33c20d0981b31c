// Temporary files of replacements in progress, removed when Ctrl-C, SIGTERM
// or SIGHUP (a console control event on Windows) ends the program before
// their commit. The signal handler can reach only static storage, so the
// paths sit in a small fixed table here; nothing else of the program is
// kept outside the objects that main hands down.
#pragma once

#include <atomic>
#include <string>

namespace zw::platform {

/// Installs the handlers (once, from MakeDefaultEnv).
void InstallStopHandlers();

/// Holds a stop back (counted): while held, a stop asked for waits until
/// the last hold ends, so that files going in place together all go, or
/// all go away, before the program ends.
void HoldStops(bool hold);

/// Keeps path in the table for its lifetime.
class TempFileGuard {
 public:
  explicit TempFileGuard(const std::string& path);
  ~TempFileGuard();
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;
  /// The path leaves the table before the guard goes.
  void Release();

 private:
  int slot_;
};

namespace detail {
constexpr int kGuardSlots = 8;
constexpr int kGuardPathMax = 1024;
/// The slot that holds path, or -1 when the table is full or the path too long.
int ClaimSlot(const std::string& path);
void ReleaseSlot(int slot);
/// The path in a slot, or null when it is free (read by the handlers).
const char* SlotPath(int slot);
/// Holds on stops, and the signal of a stop asked for while held (0: none);
/// read and written by the handlers too.
extern std::atomic<int> stopHolds;
extern std::atomic<int> heldStop;
}  // namespace detail

}  // namespace zw::platform
