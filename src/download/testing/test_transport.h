// The platform's transport with time-outs of the test's choosing, reaching
// 127.0.0.1 without any proxy, and the platform's Env for the tests of the
// real clients: its pauses are noted, not waited.
#pragma once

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

/// The real files of the platform, each write's size noted (writeSizes()).
class PlatformTestEnv : private PlatformEnvHolder, public FaultEnv {
 public:
  PlatformTestEnv() : FaultEnv(*platformEnv) {}
  void Pause(int ms) override { pauses.push_back(ms); }
  std::vector<int> pauses;
};

}  // namespace zw::testing
