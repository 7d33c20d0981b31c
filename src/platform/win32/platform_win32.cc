/*
 * Provides the Windows side of several small platform services: settings kept in an INI file, the
 * search for the install directory, a completion message to a host window, and a check for a
 * console on stderr. The functions are independent of each other, except that the directory search
 * starts from CurrentDirectory as its last resort. Settings objects hold only the path, so each
 * read or write goes to the profile functions anew.
 */
#include <windows.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/win32/registry.h"

namespace zw {
namespace platform {

namespace {

class ProfileSettings : public Settings {
 public:
  explicit ProfileSettings(std::string path) : path_(std::move(path)) {}
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback) override {
    // A value longer than 1023 characters is cut to fit, with the terminator in the last byte.
    char buf[1024];
    GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), buf, sizeof(buf),
                             path_.c_str());
    return buf;
  }
  bool WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                                      path_.c_str()) != 0;
  }

 private:
  std::string path_;
};

}  // namespace

std::string CurrentDirectory() {
  char buf[256];
  DWORD n = GetCurrentDirectoryA(sizeof(buf), buf);
  // For a path that does not fit, the call returns the size it needs and leaves no usable text, so
  // both cases fall back to ".".
  if (n == 0 || n >= sizeof(buf)) return ".";
  return buf;
}

std::string FindInstallDir() {
  std::string dir = CurrentDirectory();
  std::string value;
  // The user's entry wins over the machine's. A return of 0 is what counts, so an entry that
  // exists but is empty is still taken.
  if (ReadRegistryText(HKEY_CURRENT_USER, "Software\\Zandor\\Orbitune 1.0", "AccessDir", nullptr,
                       &value) == 0)
    return value;
  if (ReadRegistryText(HKEY_LOCAL_MACHINE,
                       "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zandor Orbitune 1.0",
                       "AccessDir", nullptr, &value) == 0)
    return value;
  return dir;
}

std::unique_ptr<Settings> OpenSettings(const std::string& iniPath) {
  return std::make_unique<ProfileSettings>(iniPath);
}

bool PostCompletion(uint32_t hostWindow, uint32_t message, uint32_t wParam, uint32_t lParam,
                    std::string* err) {
  // The window number is widened without sign extension: 0x80001234 keeps its upper half zero in a
  // 64-bit handle.
  HWND wnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(hostWindow));
  if (PostMessageA(wnd, message, wParam, static_cast<LPARAM>(lParam)) != 0) return true;
  char buf[64];
  std::snprintf(buf, sizeof(buf), "cannot post to window %08X (error %lu)",
                static_cast<unsigned>(hostWindow), GetLastError());
  *err = buf;
  return false;
}

bool StderrIsTerminal() {
  DWORD mode;
  // GetConsoleMode fails for a handle that is not a console, such as stderr redirected to a file
  // or pipe.
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace platform
}  // namespace zw
