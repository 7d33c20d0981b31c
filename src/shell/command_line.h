// The command line of the converters: the host's window ("QUIT_HWND:" and up
// to eight hexadecimal digits at the very start of the command line) and the
// options of the command-line programs, read from a table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

/// One option of a program: a row of its option table, which both the
/// parser and --help read.
struct CommandLineOption {
  const char* name;       // "install-dir", given as --install-dir
  char shortName;         // 'q' for -q; 0 for none
  const char* valueName;  // "DIR" when the option takes a value; null for a switch
  const char* help;       // the --help text; "\n" starts a further line
  /// Takes the value (empty for a switch); false with *err refuses it.
  std::function<bool(const std::string& value, std::string* err)> take;
};

/// Parses argv[1..argc-1] against the table as GNU getopt_long reads long
/// options: "--name VALUE", "--name=VALUE", a prefix of one name only
/// ("--inst DIR"), the short "-q"; "--" ends the options. A first argument
/// that starts with "QUIT_HWND:" is left to ParseHostWindow; one further on
/// names no host and is said in *warnings. False with *error (without the
/// program's name) at the first wrong argument.
bool ParseOptions(const std::vector<CommandLineOption>& options, int argc, char** argv,
                  std::vector<std::string>* warnings, std::string* error);

/// The option lines of --help: "  -q, --quiet         print nothing ..."
/// with the help texts in one column.
std::string FormatOptionHelp(const std::vector<CommandLineOption>& options);

/// "[--install-dir DIR] [-q|--quiet] ..." for the usage line, wrapped before
/// width columns; continuation lines start with indent.
std::string FormatOptionSynopsis(const std::vector<CommandLineOption>& options, size_t firstColumn,
                                 size_t width, const std::string& indent);

}  // namespace zw
