// frqdb: look inside the host's database and pool files. The commands are
// the rows of one table (command_table.h); each is given its arguments
// (after the command name) through the streams and services it may use.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "os/env.h"

namespace zw::tool {

/// Exit status of every command, as diff(1) has it.
constexpr int kExitOk = 0;       // done; for diff: the same records
constexpr int kExitDiffer = 1;   // diff: the records differ
constexpr int kExitTrouble = 2;  // wrong arguments, a file that cannot be read or is no database

struct ToolIo {
  std::ostream& out;
  std::ostream& err;
  Env& env;  // the files, and the host's installation as the converters find it
};

using Args = std::vector<std::string>;

/// The whole program: the command named first, its options read in the
/// converters' grammar, what its stage needs loaded, then the command.
int ToolMain(const Args& args, ToolIo& io);  // args without the program name

}  // namespace zw::tool
