/*
 * Joins a program's arguments into one line and reads the host's window number from the start of
 * such a line, where malformed input yields 0 or the digits before the fault, not an error.
 */
#include "shell/host_window_arg.h"

namespace zw {

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

uint32_t ParseHostWindow(std::string_view line) {
  if (line.size() > kCommandLineMax) line = line.substr(0, kCommandLineMax);
  constexpr std::string_view kKeyword = "QUIT_HWND:";
  if (line.substr(0, kKeyword.size()) != kKeyword) return 0;
  size_t p = kKeyword.size();
  while (p < line.size() && IsSpace(line[p])) ++p;
  // Sign, prefix and digits share these eight characters: "-0x12345678" spends three on "-0x", so
  // only 12345 is read.
  size_t width = 8;
  bool negative = false;
  if (p < line.size() && (line[p] == '+' || line[p] == '-')) {
    negative = line[p] == '-';
    ++p;
    --width;
  }
  // Without a hex digit after it the prefix is not skipped: "0xg" reads the 0 and stops at the x.
  if (width >= 2 && p + 1 < line.size() && line[p] == '0' && (line[p + 1] == 'x' || line[p + 1] == 'X') &&
      p + 2 < line.size() && HexValue(line[p + 2]) >= 0) {
    p += 2;
    width -= 2;
  }
  uint32_t v = 0;
  for (; width > 0 && p < line.size() && HexValue(line[p]) >= 0; ++p, --width)
    v = (v << 4) | static_cast<uint32_t>(HexValue(line[p]));
  // Unsigned subtraction wraps, so "-1" gives 0xFFFFFFFF.
  return negative ? 0u - v : v;
}

std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace zw
