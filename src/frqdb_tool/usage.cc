// frqdb's --help texts, made from the command table and the option rows.
#include <algorithm>

#include "frqdb_tool/command_table.h"
#include "frqdb_tool/export_format.h"
#include "registry/converters.h"

namespace zw::tool {

namespace {

// Builds two help screens: PrintUsage for the whole program and PrintCommandUsage for one command.
// Both take the usage line from CommandSynopsis, the summary and own options from CommandBlock,
// and the shared option sections from SharedOptionHelp. The text is put together anew from the
// tables on each call, and no state is kept between calls. This width limits only the wrapped
// synopses; the fixed paragraphs carry their own line breaks.
constexpr size_t kWidth = 79;

// A row as the help formatter shows it (it takes nothing).
CommandLineOption Shown(const CommandOption& o) { return {o.name, o.shortName, o.valueName, o.help, nullptr}; }

std::vector<CommandLineOption> OwnRows(const Command& c) {
  std::vector<CommandLineOption> rows;
  for (const CommandOption& o : c.options) rows.push_back(Shown(o));
  return rows;
}

// "--format text|csv|json", "-o OUT|-".
std::string Form(const CommandOption& o, bool shortOnly) {
  // A short name of 0 means there is none, so such an option shows as "--name" even when shortOnly
  // is set.
  std::string form = shortOnly && o.shortName != 0 ? std::string("-") + o.shortName
                     : o.shortName != 0            ? std::string("-") + o.shortName + "|--" + o.name
                                                   : std::string("--") + o.name;
  return o.valueName == nullptr ? form : form + " " + o.valueName;
}

// The commands that take the filter, for the heading of its options.
std::string FilterCommands() {
  std::string names;
  // CommandSynopsis and PrintCommandUsage test the same stage, so the heading names just the
  // commands whose own help offers the filters.
  for (const Command& c : Commands())
    if (c.stage == Stage::kSelection) names += (names.empty() ? "" : ", ") + std::string(c.name);
  return names;
}

// Every line of text but empty ones after by blanks.
std::string Indented(const std::string& text, size_t by) {
  std::string out;
  size_t at = 0;
  // A final newline adds no extra line and a missing one is supplied: "a\n\nb" by 2 becomes "
  // a\n\n  b\n". Empty text stays empty.
  while (at < text.size()) {
    const size_t nl = text.find('\n', at);
    const std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
    out += (line.empty() ? "" : std::string(by, ' ')) + line + "\n";
    at = nl == std::string::npos ? text.size() : nl + 1;
  }
  return out;
}

// A summary with "{databases}" in the place of the converters' database
// names ("FrqData0C.bin and FrqData0D.bin").
std::string WithDatabaseNames(std::string text) {
  const std::string token = "{databases}";
  // Only the first token is replaced.
  if (const size_t at = text.find(token); at != std::string::npos)
    text.replace(at, token.size(), DatabaseFileNames(", ", " and "));
  return text;
}

// "  now    what is on the air ...", the summary's further lines and the
// command's own options under it.
std::string CommandBlock(const Command& c) {
  size_t width = 0;
  for (const Command& any : Commands()) width = std::max(width, std::string(any.name).size());
  std::string head = "  " + std::string(c.name);
  // Two blanks, the name, and padding that leaves at least one blank after the longest name. If
  // that has 6 letters, summaries start after 9 columns.
  head.resize(width + 3, ' ');
  const std::string summary = Indented(WithDatabaseNames(c.summary), width + 3);
  // The head already fills the first line's indent, so that many blanks are cut from the summary.
  // An empty summary has nothing to cut, and substr past its end would throw.
  return head + (summary.empty() ? "\n" : summary.substr(width + 3)) + Indented(FormatOptionHelp(OwnRows(c)), width + 1);
}

void SharedOptionHelp(std::ostream& out, bool filters) {
  RecordFilter filter;
  OutputOptions output;
  if (filters) out << "\nSelecting records (" << FilterCommands() << "):\n" << FormatOptionHelp(FilterOptions(&filter));
  out << "\nNames (every command):\n" << FormatOptionHelp(NameOptions(&output));
}

}  // namespace

// The caller has already written indent columns on the first line. A width of 0 turns wrapping
// off, and the result has no final newline.
std::string CommandSynopsis(const Command& c, size_t indent, size_t width) {
  std::vector<std::string> items = {std::string("frqdb ") + c.name, c.files.shown};
  for (const CommandOption& o : c.options)
    if (o.required) items.push_back(Form(o, true));
  for (const CommandOption& o : c.options)
    if (!o.required) items.push_back("[" + Form(o, false) + "]");
  if (c.stage == Stage::kSelection) items.push_back("[filters]");
  items.push_back("[names]");
  std::string out;
  size_t column = indent;
  // Further lines start below the first item after the command name: indent 7 and "frqdb now" give
  // column 17.
  const size_t continued = indent + items[0].size() + 1;
  for (const std::string& item : items) {
    // Items are never split, so one too wide for a line overruns it. At column 70 with width 79,
    // an item of 8 still fits after its blank and one of 9 wraps.
    if (!out.empty() && width != 0 && column + 1 + item.size() > width) {
      out += "\n" + std::string(continued, ' ');
      column = continued;
    } else if (!out.empty()) {
      out += ' ';
      ++column;
    }
    out += item;
    column += item.size();
  }
  return out;
}

void PrintUsage(std::ostream& out) {
  const std::string head = "usage: ";
  // The address test finds the first row only while the loop takes references and Commands()
  // returns the same stored table each time.
  for (const Command& c : Commands())
    out << (&c == &Commands().front() ? head : std::string(head.size(), ' ')) << CommandSynopsis(c, head.size(), kWidth)
        << '\n';
  out << std::string(head.size(), ' ') << "frqdb COMMAND --help | frqdb --help | frqdb --version\n"
      << "\n"
      << "Shows what a database (Data/" << DatabaseFileNames(", ", ", ") << ") or a pool file\n"
         "(Data/FrqData00.dat ...) holds: 348-byte records, the header record first.\n";
  for (const Command& c : Commands()) out << '\n' << CommandBlock(c);
  out << "\nExport formats (export --to FORMAT):\n";
  for (const ExportFormat& f : ExportFormats()) {
    std::string name = f.name;
    // The maximum keeps resize from cutting a name longer than 10.
    name.resize(std::max<size_t>(name.size(), 10), ' ');
    out << "  " << name << ' ' << f.description << '\n';
  }
  SharedOptionHelp(out, true);
  out << "\n"
         "With the installation's lists (--install-dir DIR, else the one the\n"
         "converters would use) countries and languages are shown by name; without\n"
         "them by number, with one warning. Text and CSV are UTF-8 unless --encoding\n"
         "cp1252; JSON is UTF-8 always.\n"
         "\n"
         "A value may also follow its option after '=' (--install-dir=DIR), and a\n"
         "long option may be shortened to a beginning that no other option of the\n"
         "command shares.\n"
         "\n"
         "Exit status: 0 done (diff: the same records); 1 diff: the records differ;\n"
         "2 wrong arguments, or a file that cannot be read or is no database.\n";
}

void PrintCommandUsage(const Command& c, std::ostream& out) {
  // The 7 is the length of "usage: " and must change with it.
  out << "usage: " << CommandSynopsis(c, 7, kWidth) << "\n\n" << CommandBlock(c);
  SharedOptionHelp(out, c.stage == Stage::kSelection);
  out << FormatOptionHelp({HelpOption(nullptr)});
}

}  // namespace zw::tool
