// The command line of the converters: the host's window ("QUIT_HWND:" and up
// to eight hexadecimal digits at the very start of the command line) and the
// options of the command-line programs, read from a table in the grammar
// that frqdb shares (common/command_options.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/command_options.h"

namespace zw {

/// The command line as the program examines it: at most its first 255 characters.
constexpr size_t kCommandLineMax = 255;

/// HostWindow from a command line, or 0. Reads like "QUIT_HWND:%08X" from the
/// first character: blanks skipped after the keyword, then an optional sign
/// and "0x", then hex digits, eight characters at most in all.
uint32_t ParseHostWindow(std::string_view commandLine);

/// What is wrong with the host window at the start of commandLine, for a
/// warning, or empty: nothing there, or "QUIT_HWND:" and one to eight hex
/// digits that end the argument. A host window read all the same (the digits
/// before the rest) is named in the text.
std::string HostWindowProblem(std::string_view commandLine);

/// The command line of a program started with argv: arguments after the
/// program name joined by single blanks.
std::string JoinArguments(int argc, char** argv);

/// Parses argv[1..argc-1] against the table in the shared grammar
/// (ParseArguments). A first argument that starts with "QUIT_HWND:" is left
/// to ParseHostWindow; one further on names no host and is said in
/// *warnings; any other operand is refused. False with *error (without the
/// program's name) at the first wrong argument.
bool ParseOptions(const std::vector<CommandLineOption>& options, int argc, char** argv,
                  std::vector<std::string>* warnings, std::string* error);

}  // namespace zw
