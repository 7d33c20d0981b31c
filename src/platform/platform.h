// The operating system behind small functions, one implementation per
// platform (posix/, win32/), chosen at build time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/settings.h"

namespace zw::platform {

/// The current working directory (at most 255 characters).
std::string CurrentDirectory();

/// The host's installation directory: Windows reads "AccessDir" from the
/// registry (current user, then local machine); POSIX reads "AccessDir=" from
/// the user's and then the machine's orbitune.ini. Otherwise the current
/// directory.
std::string FindInstallDir();

/// The program's settings file (profile functions on Windows).
std::unique_ptr<Settings> OpenSettings(const std::string& iniPath);

/// Tells the host window that a database is ready: message 8556 with wParam 13
/// and lParam the record count. Does not wait for the host.
bool PostCompletion(uint32_t hostWindow, uint32_t message, uint32_t wParam, uint32_t lParam,
                    std::string* err);

/// True when standard error is a terminal (progress bar drawn in place).
bool StderrIsTerminal();

}  // namespace zw::platform
