/*
 * Finds the installation directory, opens the settings and reports completion to the host on POSIX
 * systems. The candidate ini files go to InstallDirFromFiles in order, the user's before the
 * system's, together with the current directory. PostCompletion opens the host's FIFO, checks what
 * it has opened and writes one line, filling err on failure.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/ini_file.h"
#include "platform/install_dir.h"
#include "platform/platform.h"

namespace zw {
namespace platform {

std::string CurrentDirectory() {
  char buf[256];
  if (getcwd(buf, sizeof(buf)) == nullptr) return ".";
  return buf;
}

std::string FindInstallDir() {
  std::vector<std::string> files;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // An empty variable counts as unset. HOME is used only when XDG_CONFIG_HOME gives nothing, and
  // with neither, the file under /etc is the one candidate.
  if (xdg != nullptr && *xdg != '\0')
    files.push_back(std::string(xdg) + "/zandor/orbitune.ini");
  else if (home != nullptr && *home != '\0')
    files.push_back(std::string(home) + "/.config/zandor/orbitune.ini");
  files.push_back("/etc/zandor/orbitune.ini");
  return InstallDirFromFiles(files, CurrentDirectory());
}

std::unique_ptr<Settings> OpenSettings(const std::string& iniPath) {
  return std::make_unique<IniFile>(iniPath);
}

// The host names a FIFO by its window number: $XDG_RUNTIME_DIR (or /tmp)
// /orbitune-host-XXXXXXXX. The line "8556 13 <count>\n" is written without
// waiting: no reader, no FIFO, or a full pipe is a failure, not a stall.
bool PostCompletion(uint32_t hostWindow, uint32_t message, uint32_t wParam, uint32_t lParam,
                    std::string* err) {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  char name[64];
  // Eight hex digits with leading zeros: window 0x1A2B4 gives "/orbitune-host-0001A2B4".
  std::snprintf(name, sizeof(name), "/orbitune-host-%08X", static_cast<unsigned>(hostWindow));
  std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + name;
  // With O_NONBLOCK, opening a FIFO that has no reader fails at once with ENXIO; O_NOFOLLOW
  // refuses a symbolic link as the last part of the path.
  int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    *err = "cannot reach the host at " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st;
  // A plain file would open without error, so the type is checked, and on the descriptor rather
  // than the path, so that it describes what was really opened.
  if (fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) {
    close(fd);
    *err = path + " is not a host FIFO";
    return false;
  }
  char line[64];
  int n = std::snprintf(line, sizeof(line), "%u %u %u\n", message, wParam, lParam);
  bool ok = write(fd, line, static_cast<size_t>(n)) == n;
  if (!ok) *err = "cannot write to the host at " + path;
  close(fd);
  return ok;
}

bool StderrIsTerminal() { return isatty(2) != 0; }

}  // namespace platform
}  // namespace zw
