// The host's window on the command line: "QUIT_HWND:" and up to eight
// hexadecimal digits at the very start of the command line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zw {

/// The command line as the program examines it: at most its first 255 characters.
constexpr size_t kCommandLineMax = 255;

/// HostWindow from a command line, or 0. Reads like "QUIT_HWND:%08X" from the
/// first character: blanks skipped after the keyword, then an optional sign
/// and "0x", then hex digits, eight characters at most in all.
uint32_t ParseHostWindow(std::string_view commandLine);

/// The command line of a program started with argv: arguments after the
/// program name joined by single blanks.
std::string JoinArguments(int argc, char** argv);

}  // namespace zw
