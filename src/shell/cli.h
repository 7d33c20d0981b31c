// The command-line front end shared by skedwise and towerwise.
#pragma once

#include "common/program.h"

namespace zw {

int CliMain(const ProgramTraits& traits, int argc, char** argv);

}  // namespace zw
