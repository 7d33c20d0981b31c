// The command-line program of one converter: the build names its entry
// (ZW_CONVERTER_ENTRY, from the registry).
#include "platform/default_env.h"
#include "run/converter.h"
#include "shell/cli.h"

namespace zw {
extern const Converter ZW_CONVERTER_ENTRY;
}  // namespace zw

int main(int argc, char** argv) {
  std::unique_ptr<zw::Env> env = zw::platform::MakeDefaultEnv();
  return zw::CliMain(zw::ZW_CONVERTER_ENTRY, argc, argv, *env);
}
