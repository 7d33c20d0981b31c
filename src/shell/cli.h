// The command-line front end shared by skedwise and towerwise.
#pragma once

#include "app/program.h"
#include "os/env.h"

namespace zw {

/// The whole program over env; returns the exit status.
int CliMain(const ProgramTraits& traits, int argc, char** argv, Env& env);

}  // namespace zw
