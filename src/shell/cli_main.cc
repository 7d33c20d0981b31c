#include "platform/default_env.h"
#include "shell/cli.h"

int main(int argc, char** argv) {
  std::unique_ptr<zw::Env> env = zw::platform::MakeDefaultEnv();
  return zw::CliMain(zw::kSkedwiseTraits, argc, argv, *env);
}
