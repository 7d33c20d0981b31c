// frqdb: look inside the host's database and pool files. One function per
// command, each given its arguments (after the command name) and the streams
// and services it may use.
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

int ToolMain(const Args& args, ToolIo& io);  // args without the program name
int RunDump(const Args& args, ToolIo& io);
int RunDiff(const Args& args, ToolIo& io);
int RunStats(const Args& args, ToolIo& io);
int RunMap(const Args& args, ToolIo& io);
int RunNow(const Args& args, ToolIo& io);
int RunExport(const Args& args, ToolIo& io);

void PrintUsage(std::ostream& out);

}  // namespace zw::tool
