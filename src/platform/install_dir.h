// Portable part of the POSIX install-directory look-up, kept apart so that
// tests can name their own settings files.
#pragma once

#include <string>
#include <vector>

#include "os/env.h"

namespace zw {

/// The value (blanks around it cut) of the first "AccessDir=" line (key
/// without regard to case) of the first of the files that has one and whose
/// value fits 255 characters; otherwise fallback.
std::string InstallDirFromFiles(Env& env, const std::vector<std::string>& files,
                                const std::string& fallback);

}  // namespace zw
