/*
 * Reads a command line against a table of options and formats help from the same kind of table.
 * ParseArguments goes from left to right, finds the row for an option by its long or short name
 * and hands the value to the row's take function; other arguments go to the operand callback. It
 * stops at the first error with a message in *error, but by then the earlier arguments have
 * already been handed over.
 */
#include "common/command_options.h"

#include <string_view>

namespace zw {

namespace {

// The row that arg ("--name" without any "=value") names: the one whose name
// it is, else the only one it begins. Null with *error when none or several.
const CommandLineOption* FindLong(const std::vector<CommandLineOption>& options, std::string_view given,
                                  const std::string& arg, std::string* error) {
  std::vector<const CommandLineOption*> begun;
  // An argument such as "--=x" leaves an empty name, which would count as the beginning of every
  // row's name.
  if (given.empty()) {
    *error = "unknown argument '" + arg + "' (try --help)";
    return nullptr;
  }
  for (const CommandLineOption& o : options) {
    // An exact name wins even if longer names begin with it, so "--list" is not ambiguous beside
    // "--list-all".
    if (given == o.name) return &o;
    if (std::string_view(o.name).starts_with(given)) begun.push_back(&o);
  }
  if (begun.size() == 1) return begun[0];
  if (begun.empty()) {
    *error = "unknown argument '" + arg + "' (try --help)";
  } else {
    *error = "'--" + std::string(given) + "' is ambiguous: it begins";
    for (size_t i = 0; i < begun.size(); ++i)
      *error += std::string(i == 0 ? " " : i + 1 == begun.size() ? " and " : ", ") + "--" + begun[i]->name;
  }
  return nullptr;
}

const CommandLineOption* FindShort(const std::vector<CommandLineOption>& options, char c) {
  for (const CommandLineOption& o : options)
    if (o.shortName != 0 && o.shortName == c) return &o;
  return nullptr;
}

}  // namespace

std::string UnexpectedArgument(const Operand& operand) {
  return (operand.afterOptions ? "unexpected argument '" : "unknown argument '") + operand.text + "' (try --help)";
}

bool ParseArguments(const std::vector<CommandLineOption>& options, const std::vector<std::string>& args,
                    const OperandTaker& operand, std::string* error) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only the first "--" is dropped; a later one is an operand.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    // "-" alone is an operand, as getopt has it.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      if (!operand(Operand{arg, i, optionsEnded}, error)) return false;
      continue;
    }
    const CommandLineOption* option = nullptr;
    std::string value;
    bool valueGiven = false;
    std::string shown = arg;  // the option as the messages name it
    if (arg.size() > 2 && arg.starts_with("--")) {
      const size_t eq = arg.find('=');
      // For "--url=x" eq is 5 and the count 3, which gives "url"; without "=" the count npos takes
      // the rest.
      const std::string_view given = std::string_view(arg).substr(2, eq == std::string::npos ? eq : eq - 2);
      option = FindLong(options, given, arg, error);
      if (option == nullptr) return false;
      shown = std::string("--") + option->name;
      if (eq != std::string::npos) {
        // Split at the first "=", so the value may hold more of them. After "--url=" it is empty
        // but still given, and the next argument is not taken for it.
        value = arg.substr(eq + 1);
        valueGiven = true;
      }
    } else if (arg.size() == 2) {
      // A longer argument with one dash, such as "-xy", matches neither branch and is refused as
      // unknown: short options cannot be run together.
      option = FindShort(options, arg[1]);
    }
    if (option == nullptr) {
      *error = UnexpectedArgument(Operand{arg, i, false});
      return false;
    }
    if (option->valueName == nullptr && valueGiven) {
      *error = shown + " takes no value ('" + arg + "')";
      return false;
    }
    if (option->valueName != nullptr && !valueGiven) {
      if (i + 1 >= args.size()) {
        *error = shown + " needs a value";
        return false;
      }
      // Taken whatever it looks like, even when it begins with a dash; ++i keeps the loop from
      // reading it again.
      value = args[++i];
    }
    std::string refused;
    if (option->take && !option->take(value, &refused)) {
      *error = refused.empty() ? shown + ": '" + value + "' is refused" : refused;
      return false;
    }
  }
  return true;
}

namespace {

std::string OptionForms(const CommandLineOption& o) {
  std::string forms;
  if (o.shortName != 0) forms = std::string("-") + o.shortName + ", ";
  forms += std::string("--") + o.name;
  if (o.valueName != nullptr) forms += std::string(" ") + o.valueName;
  return forms;
}

}  // namespace

std::string FormatOptionHelp(const std::vector<CommandLineOption>& options) {
  constexpr size_t kHelpColumn = 24;
  std::string out;
  for (const CommandLineOption& o : options) {
    std::string line = "  " + OptionForms(o);
    // At least two blanks must stand before the help column: a form of up to 22 characters, margin
    // included, shares its line with the help, a longer one gets its own.
    if (line.size() + 2 > kHelpColumn) {
      out += line + "\n";
      line.clear();
    }
    std::string_view help = o.help;
    for (;;) {
      const size_t nl = help.find('\n');
      line.resize(kHelpColumn, ' ');
      line += help.substr(0, nl);
      out += line + "\n";
      line.clear();
      if (nl == std::string_view::npos) break;
      help.remove_prefix(nl + 1);
    }
  }
  return out;
}

std::string FormatOptionSynopsis(const std::vector<CommandLineOption>& options, size_t firstColumn,
                                 size_t width, const std::string& indent) {
  std::string out;
  size_t column = firstColumn;
  for (const CommandLineOption& o : options) {
    std::string item = "[";
    if (o.shortName != 0) item += std::string("-") + o.shortName + "|";
    item += std::string("--") + o.name;
    if (o.valueName != nullptr) item += std::string(" ") + o.valueName;
    item += "]";
    // The 1 is for the blank before the item: with width 80 and column 70 an item of 9 characters
    // still fits, one of 10 goes to the next line. An item is never split, even if it is wider
    // than a line.
    if (column + 1 + item.size() > width) {
      out += "\n" + indent;
      column = indent.size();
    } else if (!out.empty() || column > 0) {
      out += " ";
      ++column;
    }
    out += item;
    column += item.size();
  }
  return out;
}

}  // namespace zw
