/*
 * Reads the command line in two separate ways. The host window comes from the start of the
 * arguments joined to one text: ReadHostWindow does the scanning, ParseHostWindow returns its
 * value and HostWindowProblem words a warning from the same result, so the two cannot disagree.
 * The options come from argv: ParseOptions finds the row for an argument and hands the value to
 * the row's take function, which stores it. The help and synopsis formatters work on that same
 * table of rows.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <cstdio>

namespace zw {

namespace {

constexpr std::string_view kHostKeyword = "QUIT_HWND:";

// Gives -1 for anything that is no hexadecimal digit, so callers test for >= 0.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// What ParseHostWindow reads: the value, how many digits, and where it stopped.
struct HostWindowRead {
  // While this is false the other fields keep their defaults. The digits leave out sign and 0x
  // prefix, and end is an index into the whole line, just behind the last character taken.
  bool keyword = false;
  uint32_t value = 0;
  int digits = 0;
  size_t end = 0;
};

// Reads as scanf does with %8x: blanks are skipped free of charge, but sign and 0x prefix use up
// part of the width of eight. "QUIT_HWND:0x1234ABCD" therefore has six places left for digits,
// gives 0x1234AB and stops before the C.
HostWindowRead ReadHostWindow(std::string_view line) {
  HostWindowRead read;
  if (line.size() > kCommandLineMax) line = line.substr(0, kCommandLineMax);
  if (line.substr(0, kHostKeyword.size()) != kHostKeyword) return read;
  read.keyword = true;
  size_t p = kHostKeyword.size();
  while (p < line.size() && IsSpace(line[p])) ++p;
  size_t width = 8;
  bool negative = false;
  if (p < line.size() && (line[p] == '+' || line[p] == '-')) {
    negative = line[p] == '-';
    ++p;
    --width;
  }
  // The prefix is taken only when a digit follows it; otherwise the 0 is read as a digit and
  // reading stops at the x.
  if (width >= 2 && p + 1 < line.size() && line[p] == '0' && (line[p + 1] == 'x' || line[p + 1] == 'X') &&
      p + 2 < line.size() && HexValue(line[p + 2]) >= 0) {
    p += 2;
    width -= 2;
  }
  uint32_t v = 0;
  for (; width > 0 && p < line.size() && HexValue(line[p]) >= 0; ++p, --width, ++read.digits)
    v = (v << 4) | static_cast<uint32_t>(HexValue(line[p]));
  // Negation wraps modulo 2^32, so "-1" gives FFFFFFFF.
  read.value = negative ? 0u - v : v;
  read.end = p;
  return read;
}

}  // namespace

uint32_t ParseHostWindow(std::string_view line) { return ReadHostWindow(line).value; }

// Empty when the line does not start with the keyword or when the digits reach the end of the
// argument. For "QUIT_HWND:0x1234ABCD" reading ends at 18 but the argument at 20, so the warning
// names 001234AB as the window taken.
std::string HostWindowProblem(std::string_view line) {
  const HostWindowRead read = ReadHostWindow(line);
  if (!read.keyword) return "";
  // The argument ends at the first blank after the digits read (after the
  // keyword when there are none).
  const size_t argEnd = std::min(line.find(' ', read.digits > 0 ? read.end : kHostKeyword.size()), line.size());
  if (read.digits > 0 && argEnd == read.end) return "";
  const std::string arg(line.substr(0, argEnd));
  const std::string form = " is not QUIT_HWND: and one to eight hexadecimal digits";
  if (read.value == 0) return "'" + arg + "'" + form + "; no host will be told";
  char hex[9];
  std::snprintf(hex, sizeof(hex), "%08X", read.value);
  return "'" + arg + "'" + form + "; the host window is taken as " + hex;
}

// Skips the program's name and adds no quotes, so the text begins with the first argument exactly
// as given, which the host window reader relies on.
std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

namespace {

// The row that arg ("--name" without any "=value") names: the one whose name
// it is, else the only one it begins. Null with *error when none or several.
const CommandLineOption* FindLong(const std::vector<CommandLineOption>& options, std::string_view given,
                                  const std::string& arg, std::string* error) {
  std::vector<const CommandLineOption*> begun;
  // Reached with "--=x". Every name starts with an empty text, so without this test the argument
  // would be called ambiguous instead of unknown.
  if (given.empty()) {
    *error = "unknown argument '" + arg + "' (try --help)";
    return nullptr;
  }
  for (const CommandLineOption& o : options) {
    // An exact name wins at once, even if it also begins longer names; otherwise such an option
    // could not be reached.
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

// Returns null without a message, unlike FindLong; ParseOptions then words the error.
const CommandLineOption* FindShort(const std::vector<CommandLineOption>& options, char c) {
  for (const CommandLineOption& o : options)
    if (o.shortName != 0 && o.shortName == c) return &o;
  return nullptr;
}

}  // namespace

// Take functions run as their options are met, so a repeated option is taken again in order, and
// those before a wrong argument have already had their effect when this returns false.
bool ParseOptions(const std::vector<CommandLineOption>& options, int argc, char** argv,
                  std::vector<std::string>* warnings, std::string* error) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // After this no argument is looked up as an option, and anything that follows is refused, a
    // second "--" too, except a host argument.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg.starts_with(kHostKeyword)) {
      // Only the very start of the command line names the host.
      if (i > 1)
        warnings->push_back("'" + arg + "' is not the first argument and names no host (the host window is "
                            "read from the first argument only)");
      // The first argument is passed over silently here because its value is read from the joined
      // line.
      continue;
    }
    const CommandLineOption* option = nullptr;
    std::string value;
    bool valueGiven = false;
    std::string shown = arg;  // the option as the messages name it
    if (!optionsEnded && arg.size() > 2 && arg.starts_with("--")) {
      const size_t eq = arg.find('=');
      // The name ends at the first '=', so "--url=a=b" gives the name "url" and the value "a=b".
      const std::string_view given = std::string_view(arg).substr(2, eq == std::string::npos ? eq : eq - 2);
      option = FindLong(options, given, arg, error);
      if (option == nullptr) return false;
      shown = std::string("--") + option->name;
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
        valueGiven = true;
      }
    } else if (!optionsEnded && arg.size() == 2 && arg[0] == '-') {
      // Short options stand alone: "-qh" has three characters, does not get here and is refused as
      // unknown.
      option = FindShort(options, arg[1]);
    }
    if (option == nullptr) {
      *error = (optionsEnded ? "unexpected argument '" : "unknown argument '") + arg + "' (try --help)";
      return false;
    }
    // Tests whether '=' was there, not whether text followed, so "--quiet=" is refused too.
    if (option->valueName == nullptr && valueGiven) {
      *error = shown + " takes no value ('" + arg + "')";
      return false;
    }
    if (option->valueName != nullptr && !valueGiven) {
      if (i + 1 >= argc) {
        *error = shown + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like: "--report --quiet" makes "--quiet" the
      // file name.
      value = argv[++i];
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
    // At least two blanks must separate the forms from the help text; forms ending beyond column
    // 22 get a line of their own.
    if (line.size() + 2 > kHelpColumn) {
      out += line + "\n";
      line.clear();
    }
    std::string_view help = o.help;
    // Runs at least once, so an option with an empty help text still gets its line. Clearing the
    // line after each pass makes the resize indent the continued lines.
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
    // The 1 is the blank before the item. With width 79 and column 70, an item of 8 characters
    // still fits and one of 9 moves to the next line.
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
