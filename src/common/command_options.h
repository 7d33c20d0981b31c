// The option grammar of every program here, the converters' and frqdb's: a
// table of options read as GNU getopt_long reads long options, and the
// --help text made from the same table.
//
//   --install-dir DIR   --install-dir=DIR   --inst DIR (a beginning of one
//   name only)   -q (a short name)   "--" ends the options
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zw {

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

/// An argument that is no option, as the parser hands it on.
struct Operand {
  const std::string& text;
  size_t index;       // its place among the arguments, 0 first
  bool afterOptions;  // "--" came before it
};

/// Takes an operand; false with *error refuses it (UnexpectedArgument says
/// why as the parser would).
using OperandTaker = std::function<bool(const Operand& operand, std::string* error)>;

/// Reads args (without the program's name) against the table: "--name
/// VALUE", "--name=VALUE", a beginning of one name only ("--inst DIR"), the
/// short "-q"; "--" ends the options. A value is the next argument whatever
/// it looks like. Every other argument goes to operand, in order. False with
/// *error (without the program's name) at the first wrong argument: an
/// unknown or ambiguous option, a value missing or given to a switch, a
/// value or an operand refused.
bool ParseArguments(const std::vector<CommandLineOption>& options, const std::vector<std::string>& args,
                    const OperandTaker& operand, std::string* error);

/// "unknown argument 'x' (try --help)"; after "--", "unexpected argument ...".
std::string UnexpectedArgument(const Operand& operand);

/// The option lines of --help: "  -q, --quiet         print nothing ..."
/// with the help texts in one column.
std::string FormatOptionHelp(const std::vector<CommandLineOption>& options);

/// "[--install-dir DIR] [-q|--quiet] ..." for the usage line, wrapped before
/// width columns; continuation lines start with indent.
std::string FormatOptionSynopsis(const std::vector<CommandLineOption>& options, size_t firstColumn,
                                 size_t width, const std::string& indent);

}  // namespace zw
