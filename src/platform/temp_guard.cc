/*
 * Guards claim and free entries of a static table through two atomic flags: used reserves, ready
 * publishes the path.
 */
#include "platform/temp_guard.h"

#include <atomic>
#include <cstring>

namespace zw::platform {

namespace detail {

namespace {
struct Slot {
  std::atomic<bool> used{false};
  std::atomic<bool> ready{false};
  char path[kGuardPathMax];
};
Slot slots[kGuardSlots];
}  // namespace

int ClaimSlot(const std::string& path) {
  if (path.size() >= static_cast<size_t>(kGuardPathMax)) return -1;
  for (int i = 0; i < kGuardSlots; ++i) {
    bool expected = false;
    if (!slots[i].used.compare_exchange_strong(expected, true)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    // Set only after the whole path is copied, so a handler interrupting the copy gets null.
    slots[i].ready.store(true);
    return i;
  }
  return -1;
}

void ReleaseSlot(int slot) {
  if (slot < 0) return;
  // Unpublished first: once used is false, another claim may overwrite path.
  slots[slot].ready.store(false);
  slots[slot].used.store(false);
}

const char* SlotPath(int slot) { return slots[slot].ready.load() ? slots[slot].path : nullptr; }

std::atomic<int> stopHolds{0};
std::atomic<int> heldStop{0};

}  // namespace detail

TempFileGuard::TempFileGuard(const std::string& path) : slot_(detail::ClaimSlot(path)) {}
TempFileGuard::~TempFileGuard() { detail::ReleaseSlot(slot_); }
void TempFileGuard::Release() {
  detail::ReleaseSlot(slot_);
  // Keeps the destructor from freeing the slot again, when another guard may hold it.
  slot_ = -1;
}

}  // namespace zw::platform
