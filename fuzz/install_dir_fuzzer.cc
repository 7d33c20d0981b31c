// The install-directory settings files ("AccessDir=PATH").
// Input: user's file @@ machine's file.
#include "fuzz/fuzz_files.h"
#include "platform/install_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  const auto parts = fuzz::Parts(data, size, 2);
  fuzz::Scratch& scratch = fuzz::Scratch::Get();
  const std::string user = scratch.Put("\\user.ini", parts[0]);
  const std::string machine = scratch.Put("\\machine.ini", parts[1]);
  const std::string fallback = "/fallback";
  // The middle path is one this target does not write, so the search also has to get past a file
  // that is missing.
  const std::string dir = InstallDirFromFiles({user, scratch.installDir() + "/missing.ini", machine}, fallback);
  if (dir != fallback) {
    // The test for empty comes first, because front and back below need at least one character.
    ZW_FUZZ_CHECK(!dir.empty() && dir.size() <= 255);
    ZW_FUZZ_CHECK(dir.find('\n') == std::string::npos);
    ZW_FUZZ_CHECK(dir.front() != ' ' && dir.front() != '\t' && dir.back() != ' ' && dir.back() != '\t');
  }
  return 0;
}
