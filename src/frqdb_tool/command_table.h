// frqdb's commands as one table, in the manner of ninja's tools: a row names
// a command, the files it reads, the stage it needs loaded before it runs,
// its own options, its function and its summary. Dispatch (tool_main.cc)
// and every --help text (usage.cc) read the table and nothing else.
#pragma once

#include <map>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "frqdb_tool/commands.h"
#include "frqdb_tool/output_options.h"
#include "frqdb_tool/record_filter.h"
#include "frqdb_tool/selection.h"

namespace zw::tool {

/// What is loaded before a command runs.
enum class Stage {
  kDatabases,  // its files and the installation's names; it takes the name options
  kSelection,  // also the filter options, resolved against them, and the records they select
};

/// An option of one command, besides the filter and name options that its
/// stage brings.
struct CommandOption {
  const char* name;                 // "format", given as --format
  char shortName = 0;               // 'o' for -o
  const char* valueName = nullptr;  // "FORMAT"; null for a switch
  const char* help = "";            // "\n" starts a further line
  const char* choices = nullptr;    // "text|csv|json": the value must be one of them
  /// Refuses a value other than choices can say; null: any value.
  bool (*check)(const std::string& value, std::string* why) = nullptr;
  bool required = false;  // the command needs it
};

/// The files a command reads; with none named and least 0, the
/// installation's databases.
struct FileOperands {
  const char* shown;  // "FILE", "OLD NEW", "[FILE...]" as the usage writes them
  int least;
  int most;  // kAnyNumber: no limit
};
constexpr int kAnyNumber = -1;

/// The command's own options as given: the value of the last of each name
/// ("" for a switch).
class GivenOptions {
 public:
  void Set(const std::string& name, const std::string& value) { values_[name] = value; }
  bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
  std::string Value(std::string_view name) const {
    const auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
  }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

struct Command;

/// What a command is given: its options, and what its stage loaded.
struct Invocation {
  ToolIo& io;
  const Command& command;
  GivenOptions given;
  RecordFilter filter;       // kSelection: resolved
  OutputOptions output;      // --install-dir, --encoding
  std::vector<std::string> paths;  // the files named, else the installation's
  Selection loaded;          // the databases and names; kSelection: the records

  /// Says "frqdb COMMAND: why" on io.err; the exit status of wrong arguments.
  int Refuse(const std::string& why) const;
};

struct Command {
  const char* name;
  FileOperands files;
  Stage stage;
  RecordFilter::Sort order;  // the records' order without --sort
  std::span<const CommandOption> options;
  /// Refuses what the options say together before anything is read, and
  /// takes back from the filter what the command reads itself; null for
  /// none. False after saying why (Invocation::Refuse).
  bool (*check)(Invocation& in);
  int (*run)(Invocation& in);
  /// For --help; "\n" starts a further line, "{databases}" stands for the
  /// converters' database names.
  const char* summary;
};

/// Every command, in the order --help lists them.
std::span<const Command> Commands();
const Command* FindCommand(std::string_view name);

/// The command's option rows as the parser reads them: its own (taking
/// their values into in->given), then its stage's filter and name options,
/// then --help (into *help).
std::vector<CommandLineOption> OptionRows(Invocation* in, bool* help);

/// -h, --help: sets *help (null: for the help text only).
CommandLineOption HelpOption(bool* help);

/// frqdb --help: every command's usage line, summary and options, the filter
/// and name options, the export formats and the exit status.
void PrintUsage(std::ostream& out);
/// frqdb COMMAND --help.
void PrintCommandUsage(const Command& c, std::ostream& out);
/// "frqdb now [FILE...] [--format text|csv|json] ... [filters] [names]",
/// starting in column indent and wrapped before width columns (0: one
/// line), further lines indented under the command.
std::string CommandSynopsis(const Command& c, size_t indent, size_t width);

// The commands' functions and the checks of their rows.
int RunDump(Invocation& in);
int RunDiff(Invocation& in);
int RunStats(Invocation& in);
bool CheckMap(Invocation& in);
int RunMap(Invocation& in);
bool CheckNow(Invocation& in);
int RunNow(Invocation& in);
int RunExport(Invocation& in);
bool CheckDayTime(const std::string& value, std::string* why);
bool CheckMinutes(const std::string& value, std::string* why);
bool CheckExportFormat(const std::string& value, std::string* why);

}  // namespace zw::tool
