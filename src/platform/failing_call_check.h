// For the tests of the platform Envs over a table of system calls: a
// database written on a real disk through an Env whose one call fails.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "os/env.h"

namespace zw::testing {

/// Writes the Skedwise database under a temporary installation, once of a
/// few records written at the end and once of enough records to be written
/// ahead, through broken (an Env whose one call fails) over an old database.
/// Each write must fail with error(target) and leave the old database as it
/// was and no other file in its folder; the same write through real must then
/// replace it.
void CheckFailingReplacement(const std::function<std::unique_ptr<Env>()>& broken,
                             const std::function<std::unique_ptr<Env>()>& real,
                             const std::function<std::string(const std::string& target)>& error);

}  // namespace zw::testing
