#include <exception>
#include <iostream>

#include "platform/console_output.h"
#include "platform/default_env.h"
#include "frqdb_tool/commands.h"

int main(int argc, char** argv) {
  zw::tool::Args args(argv + 1, argv + argc);
  std::unique_ptr<zw::Env> env = zw::platform::MakeDefaultEnv();
  const zw::platform::Utf8Console console;  // names and the ellipsis in UTF-8 on a Windows console
  zw::tool::ToolIo io{std::cout, std::cerr, *env};
  try {
    const int status = zw::tool::ToolMain(args, io);
    std::cout.flush();
    return status;
  } catch (const std::exception& e) {  // a file too large for memory
    std::cerr << "frqdb: " << e.what() << '\n';
    return zw::tool::kExitTrouble;
  }
}
