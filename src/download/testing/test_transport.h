// The platform's transport with time-outs of the test's choosing, reaching
// 127.0.0.1 without any proxy, and the platform's Env for the tests of the
// real clients: its pauses are noted, not waited, and its clock is the test's.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "os/http_transport.h"
#include "platform/default_env.h"
#include "testing/fault_env.h"

namespace zw::testing {

std::unique_ptr<HttpTransport> MakeTestTransport(const TransportTimeouts& timeouts);

struct PlatformEnvHolder {
  std::unique_ptr<Env> platformEnv = platform::MakeDefaultEnv();
};

/// The real files of the platform, each write's size noted (writeSizes()),
/// and a clock of the test's own for the time limits: it stands still but
/// for the pauses, which move it on instead of waiting, and msPerWrite at
/// each write, which makes a body that the server sends at once arrive as
/// slowly as the test likes.
class PlatformTestEnv : private PlatformEnvHolder, public FaultEnv {
 public:
  PlatformTestEnv() : FaultEnv(*platformEnv) {}
  int64_t MonotonicMs() override { return ms; }
  void Pause(int p) override {
    pauses.push_back(p);
    ms += p;
  }
  void NoteWrite(size_t n) override {
    FaultEnv::NoteWrite(n);
    ms += msPerWrite;
  }
  std::vector<int> pauses;
  std::atomic<int64_t> ms{0};
  std::atomic<int64_t> msPerWrite{0};
};

}  // namespace zw::testing
