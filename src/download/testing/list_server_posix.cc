// Runs the list server through the shell; its standard input is our pipe,
// so it also ends when this process does.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "download/testing/list_server.h"

namespace zw::testing {

namespace {
std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
}  // namespace

void* LaunchListServer(const std::string& script, const std::string& dir, bool tls, std::string* error) {
  const char* python = std::getenv("ZW_TEST_PYTHON");
  std::string command = std::string(python != nullptr ? python : "python3") + " " + Quoted(script) +
                        " --watch-stdin --dir " + Quoted(dir) + (tls ? " --tls" : "") + " >/dev/null 2>&1";
  FILE* p = popen(command.c_str(), "w");
  if (p == nullptr) *error = "cannot run " + command;
  return p;
}

void StopListServer(void* process) { pclose(static_cast<FILE*>(process)); }

}  // namespace zw::testing
