// frqdb's dispatch: the command's row found by its name, its options read in
// the grammar the converters share, what its stage needs loaded (once, here),
// then the row's function.
#include <algorithm>
#include <string_view>

#include "common/version.h"
#include "frqdb_tool/command_table.h"

namespace zw::tool {

namespace {

// "text", "csv", "json" of "text|csv|json".
std::vector<std::string_view> Choices(std::string_view choices) {
  // The views point into the caller's text, which must outlive them. at <= size lets an empty text
  // give one empty choice. For "text|csv|json" at goes 0, 5, 9, then 14, past the size of 13,
  // which ends the loop.
  std::vector<std::string_view> out;
  for (size_t at = 0; at <= choices.size();) {
    const size_t bar = std::min(choices.find('|', at), choices.size());
    out.push_back(choices.substr(at, bar - at));
    at = bar + 1;
  }
  return out;
}

// "text, csv or json".
std::string ChoiceList(const std::vector<std::string_view>& choices) {
  std::string out;
  for (size_t i = 0; i < choices.size(); ++i)
    out += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + std::string(choices[i]);
  return out;
}

// Reads the command's arguments into in: options, then the files. False
// after saying why.
bool ReadArguments(const Args& args, Invocation& in, bool* help) {
  const Command& c = in.command;
  // Called for each argument that is not an option. The limit is tested before adding, so paths
  // cannot grow beyond what the command takes.
  const auto file = [&](const Operand& a, std::string* err) {
    if (c.files.most != kAnyNumber && static_cast<int>(in.paths.size()) >= c.files.most) {
      *err = UnexpectedArgument(a);
      return false;
    }
    in.paths.push_back(a.text);
    return true;
  };
  std::string err;
  // The rows write into in and *help while the arguments are parsed. The comma expression reports
  // first and then returns false.
  if (!ParseArguments(OptionRows(&in, help), args, file, &err)) return in.Refuse(err), false;
  // Asked before the checks for missing files and options, so that --help works without them.
  if (*help) return true;
  const bool tooFew = static_cast<int>(in.paths.size()) < c.files.least;
  bool missing = false;
  // in.given is filled by the handlers from OptionRows, so this can be judged only after parsing.
  for (const CommandOption& o : c.options) missing = missing || (o.required && !in.given.Has(o.name));
  if (tooFew || missing)
    return in.Refuse(std::string(in.paths.empty() && tooFew ? "which file? " : "") +
                     "usage: " + CommandSynopsis(c, 0, 0)),
           false;
  return true;
}

// The stage's loading: the files (the installation's when none is named and
// the row allows it), the names, and for kSelection the records selected.
bool Load(Invocation& in) {
  const std::string_view name = in.command.name;
  // An empty list gets this far only where the command's least number of files is 0; ReadArguments
  // has refused the others.
  if (in.paths.empty() && !InstallationDatabases(in.io, name, in.output.installDir, &in.paths)) return false;
  if (!LoadDatabases(in.io, name, in.paths, in.output.installDir, &in.loaded)) return false;
  // Other stages end here with the databases and names loaded; the filter is applied for
  // kSelection alone, and its failure is the result.
  return in.command.stage != Stage::kSelection || SelectFiltered(in.io, name, &in.filter, &in.loaded);
}

}  // namespace

// The command's own options first, then the filter's for kSelection, then those for names, and
// --help last. The handlers keep pointers to in, help and the command's options, so the rows must
// not outlive them.
std::vector<CommandLineOption> OptionRows(Invocation* in, bool* help) {
  std::vector<CommandLineOption> rows;
  for (const CommandOption& o : in->command.options) {
    rows.push_back({o.name, o.shortName, o.valueName, o.help, [in, &o](const std::string& v, std::string* err) {
                      std::string why;
                      const std::vector<std::string_view> choices = Choices(o.choices ? o.choices : "");
                      // A value outside the choices is refused with the list as the reason ("text,
                      // csv or json"), and check is then not called. With no choices check alone
                      // decides, and with neither every value is taken.
                      if (o.choices != nullptr && std::find(choices.begin(), choices.end(), v) == choices.end())
                        why = ChoiceList(choices);
                      else if (o.check == nullptr || o.check(v, &why)) {
                        // Stored only once accepted, so the command finds no refused value in
                        // given.
                        in->given.Set(o.name, v);
                        return true;
                      }
                      *err = std::string("--") + o.name + " '" + v + "': " + why;
                      return false;
                    }});
  }
  std::vector<CommandLineOption> shared;
  if (in->command.stage == Stage::kSelection) shared = FilterOptions(&in->filter);
  for (CommandLineOption& o : NameOptions(&in->output)) shared.push_back(std::move(o));
  for (CommandLineOption& o : shared) rows.push_back(std::move(o));
  rows.push_back(HelpOption(help));
  return rows;
}

// Questions about the program itself (help, version) are answered before a command is looked up.
// For a command the order is arguments, its own check, loading, run; each step relies on the one
// before, and a failure ends with kExitTrouble.
int ToolMain(const Args& args, ToolIo& io) {
  if (args.empty()) {
    PrintUsage(io.err);
    return kExitTrouble;
  }
  const std::string& name = args[0];
  if (name == "--help" || name == "-h" || name == "help") {
    // An unknown command after help gets the general usage, and still kExitOk.
    if (args.size() > 1 && FindCommand(args[1]) != nullptr) PrintCommandUsage(*FindCommand(args[1]), io.out);
    else PrintUsage(io.out);
    return kExitOk;
  }
  if (name == "--version") {
    io.out << "frqdb " << kVersion << "\n";
    return kExitOk;
  }
  const Command* command = FindCommand(name);
  if (command == nullptr) {
    std::string names;
    // Each name brings its own ", ", and the "--help" in the message closes the list.
    for (const Command& c : Commands()) names += c.name + std::string(", ");
    io.err << "frqdb: unknown command '" << name << "' (" << names << "--help)\n";
    return kExitTrouble;
  }
  Invocation in{io, *command, {}, {}, {}, {}, {}};
  // The command's own order is set before the arguments are read, since the filter options write
  // to the same filter afterwards.
  in.filter.sort = command->order;
  bool help = false;
  if (!ReadArguments(Args(args.begin() + 1, args.end()), in, &help)) return kExitTrouble;
  if (help) {
    PrintCommandUsage(*command, io.out);
    return kExitOk;
  }
  // Before Load, so that a combination the command refuses costs no reading of databases.
  if (command->check != nullptr && !command->check(in)) return kExitTrouble;
  if (!Load(in)) return kExitTrouble;
  return command->run(in);
}

}  // namespace zw::tool
