// The command-line front end shared by every converter.
#pragma once

#include "os/env.h"
#include "run/converter.h"

namespace zw {

/// The whole program over env; returns the exit status.
int CliMain(const Converter& converter, int argc, char** argv, Env& env);

}  // namespace zw
