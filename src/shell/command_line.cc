/*
 * Reads the host window from the start of the joined command line and checks the arguments against
 * the option table. One scan, ReadHostWindow, serves both ParseHostWindow, which wants the value,
 * and HostWindowProblem, which compares where the scan stopped with where the argument ends.
 * ParseOptions works on the separate arguments instead and lets a leading host argument pass
 * without reading its digits.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <cstdio>

namespace zw {

namespace {

constexpr std::string_view kHostKeyword = "QUIT_HWND:";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// What ParseHostWindow reads: the value, how many digits, and where it stopped.
struct HostWindowRead {
  bool keyword = false;
  uint32_t value = 0;
  int digits = 0;
  size_t end = 0;
};

HostWindowRead ReadHostWindow(std::string_view line) {
  HostWindowRead read;
  if (line.size() > kCommandLineMax) line = line.substr(0, kCommandLineMax);
  if (line.substr(0, kHostKeyword.size()) != kHostKeyword) return read;
  read.keyword = true;
  size_t p = kHostKeyword.size();
  while (p < line.size() && IsSpace(line[p])) ++p;
  // The width covers the sign and "0x" as well as the digits, so "-0x12345678" has room for five
  // digits: 12345 is read and 678 is left over.
  size_t width = 8;
  bool negative = false;
  if (p < line.size() && (line[p] == '+' || line[p] == '-')) {
    negative = line[p] == '-';
    ++p;
    --width;
  }
  // Without a hex digit behind it "0x" is no prefix: in "0xZ" the 0 is read as the only digit and
  // the scan stops at the x.
  if (width >= 2 && p + 1 < line.size() && line[p] == '0' && (line[p + 1] == 'x' || line[p + 1] == 'X') &&
      p + 2 < line.size() && HexValue(line[p + 2]) >= 0) {
    p += 2;
    width -= 2;
  }
  uint32_t v = 0;
  for (; width > 0 && p < line.size() && HexValue(line[p]) >= 0; ++p, --width, ++read.digits)
    v = (v << 4) | static_cast<uint32_t>(HexValue(line[p]));
  // Unsigned wrap-around: "-1" becomes FFFFFFFF.
  read.value = negative ? 0u - v : v;
  read.end = p;
  return read;
}

}  // namespace

uint32_t ParseHostWindow(std::string_view line) { return ReadHostWindow(line).value; }

std::string HostWindowProblem(std::string_view line) {
  const HostWindowRead read = ReadHostWindow(line);
  if (!read.keyword) return "";
  // The argument ends at the first blank after the digits read (after the
  // keyword when there are none).
  const size_t argEnd = std::min(line.find(' ', read.digits > 0 ? read.end : kHostKeyword.size()), line.size());
  // The digits must reach the end of the argument: "QUIT_HWND:12G" stops at offset 12 while the
  // argument ends at 13, so it is warned of and taken as 00000012.
  if (read.digits > 0 && argEnd == read.end) return "";
  const std::string arg(line.substr(0, argEnd));
  const std::string form = " is not QUIT_HWND: and one to eight hexadecimal digits";
  if (read.value == 0) return "'" + arg + "'" + form + "; no host will be told";
  char hex[9];
  std::snprintf(hex, sizeof(hex), "%08X", read.value);
  return "'" + arg + "'" + form + "; the host window is taken as " + hex;
}

std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

bool ParseOptions(const std::vector<CommandLineOption>& options, int argc, char** argv,
                  std::vector<std::string>* warnings, std::string* error) {
  // argc must be at least 1, since the range starts behind the program's name.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto operand = [&](const Operand& a, std::string* err) {
    if (!a.text.starts_with(kHostKeyword)) {
      *err = UnexpectedArgument(a);
      return false;
    }
    // Only the very start of the command line names the host.
    if (a.index > 0)
      warnings->push_back("'" + a.text + "' is not the first argument and names no host (the host window is "
                          "read from the first argument only)");
    return true;
  };
  return ParseArguments(options, args, operand, error);
}

}  // namespace zw
