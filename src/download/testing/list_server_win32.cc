// Under Wine the list server runs as a Linux process: Wine starts a Linux
// program named by its Z: path. It gets its folder as a Linux path and ends
// when the stop file appears (or after two idle minutes).
#include <windows.h>

#include <cstdlib>
#include <string>

#include "download/testing/list_server.h"

namespace zw::testing {

namespace {

// Wine's translation of a Windows path into the Linux one.
std::string UnixPath(const std::string& path) {
  using ToUnix = char*(__cdecl*)(LPCWSTR);
  auto toUnix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (toUnix == nullptr) return {};
  std::wstring wide(path.begin(), path.end());
  char* unixPath = toUnix(wide.c_str());
  if (unixPath == nullptr) return {};
  std::string s(unixPath);
  HeapFree(GetProcessHeap(), 0, unixPath);
  return s;
}

}  // namespace

void* LaunchListServer(const std::string& script, const std::string& dir, bool tls, std::string* error) {
  std::string unixDir = UnixPath(dir);
  if (unixDir.empty()) {
    *error = "not running under Wine: no Linux path for " + dir;
    return nullptr;
  }
  const char* python = std::getenv("ZW_TEST_PYTHON");
  std::string command = std::string(python != nullptr ? python : "Z:\\usr\\bin\\python3") + " \"" + script +
                        "\" --idle 1800 --dir \"" + unixDir + "\"" + (tls ? " --tls" : "");
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    *error = "cannot run " + command + " (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  if (pi.hThread != nullptr) CloseHandle(pi.hThread);
  if (pi.hProcess != nullptr) CloseHandle(pi.hProcess);
  static int token = 1;
  return &token;  // the server is stopped by its stop file
}

void StopListServer(void*) {}

}  // namespace zw::testing
