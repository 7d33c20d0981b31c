// The table of frqdb's commands. A command is one row here, its options
// beside it, and its function in a file of its own (dump.cc, now.cc ...).
#include "frqdb_tool/command_table.h"

namespace zw::tool {

namespace {

// The rows hold only a view of these arrays, so an options array must live as long as kCommands;
// at namespace scope it does. A field left out takes its default from CommandOption, and those
// given must stand in the order declared there.
constexpr CommandOption kDumpOptions[] = {
    {.name = "format", .valueName = "text|csv|json", .help = "text (the default), CSV or JSON",
     .choices = "text|csv|json"},
};

// Without --output the command is refused; --land may be left out.
constexpr CommandOption kMapOptions[] = {
    {.name = "output", .shortName = 'o', .valueName = "OUT.svg", .help = "the SVG file to write",
     .required = true},
    {.name = "land", .valueName = "FILE", .help = "the land outlines, TopoJSON or GeoJSON"},
};

// An option without valueName is a switch, as --local and --wide are here. A row's check sees one
// value only, so what the options say together is left to CheckNow. Names may be shortened to a
// unique beginning, so a new row can make a short form ambiguous: --l already begins both --local
// and the filter option --language.
constexpr CommandOption kNowOptions[] = {
    {.name = "from", .valueName = "[DAY ]HH:MM", .help = "on the air at any time from then ...",
     .check = CheckDayTime},
    {.name = "to", .valueName = "HH:MM", .help = "... to then (the next day when before --from)",
     .check = CheckDayTime},
    {.name = "soon", .valueName = "MINUTES", .help = "what starts within MINUTES (1 to 1440)",
     .check = CheckMinutes},
    {.name = "tz", .valueName = "ZONE", .help = "an IANA zone: times typed and shown local"},
    {.name = "local", .help = "the same in the system's own zone"},
    {.name = "wide", .help = "every text whole, however wide the lines"},
    {.name = "format", .valueName = "text|csv|json", .help = "text (the default), CSV or JSON",
     .choices = "text|csv|json"},
};

// Here --to is a format, while for now it is a time; each command's options are rows of its own,
// so the two do not meet. The format goes through a check function, where --group can list its few
// values in choices.
constexpr CommandOption kExportOptions[] = {
    {.name = "to", .valueName = "FORMAT", .help = "one of the export formats below",
     .check = CheckExportFormat, .required = true},
    {.name = "output", .shortName = 'o', .valueName = "OUT|-", .help = "the file to write; - for standard output",
     .required = true},
    {.name = "group", .valueName = "language|country|band",
     .help = "how a format that groups its entries groups them", .choices = "language|country|band"},
};

// The order of the rows is the order of the help. A stage of kDatabases, as for diff, brings no
// filter options and selects no records, so its function works on the loaded databases themselves.
// Where least is 0, as for now and export, the command also runs with no file named. kAnyNumber is
// -1, so test for it before comparing a count with most. A new row needs a summary of at least 20
// characters and a help text for each option, or the usage test fails.
constexpr Command kCommands[] = {
    {.name = "dump",
     .files = {"FILE", 1, 1},
     .stage = Stage::kSelection,
     .order = RecordFilter::Sort::kFile,
     .options = kDumpOptions,
     .check = nullptr,
     .run = RunDump,
     .summary = "every record, each field by name (kHz, HH:MM, the days by name,\n"
                "Mo-Fr, Sa,Su, and as the lists' digits, 1 = Sunday .. 7 = Saturday,\n"
                "degrees north and east positive, presets in hex); the country and\n"
                "language names after their numbers"},
    {.name = "diff",
     .files = {"OLD NEW", 2, 2},
     .stage = Stage::kDatabases,
     .order = RecordFilter::Sort::kFile,
     .options = {},
     .check = nullptr,
     .run = RunDiff,
     .summary = "records added (+), removed (-) and changed (~), matched by frequency,\n"
                "schedule and station name, then by frequency, station and days (a\n"
                "record whose times moved is changed); the run's stamps (recordId,\n"
                "createdTime, the header's dated note) are not compared; exit status 1\n"
                "when they differ"},
    {.name = "stats",
     .files = {"FILE", 1, 1},
     .stage = Stage::kSelection,
     .order = RecordFilter::Sort::kFile,
     .options = {},
     .check = nullptr,
     .run = RunStats,
     .summary = "counts by band, country, language and WMO region, and of the\n"
                "records with and without a position"},
    {.name = "map",
     .files = {"FILE...", 1, kAnyNumber},
     .stage = Stage::kSelection,
     .order = RecordFilter::Sort::kFile,
     .options = kMapOptions,
     .check = CheckMap,
     .run = RunMap,
     .summary = "an SVG world map: the land (--land FILE; by default Natural Earth's\n"
                "land polygons, land-110m.json beside frqdb, in\n"
                "../share/zandor-converters or where the set-up scripts install it),\n"
                "the WMO region outlines of the installation's Data/WmoRegions.bin\n"
                "and one dot per place of the positioned records, coloured by its\n"
                "region, its title each record there (shown on hover); --near draws\n"
                "the listener's place"},
    {.name = "now",
     .files = {"[FILE...]", 0, kAnyNumber},
     .stage = Stage::kSelection,
     .order = RecordFilter::Sort::kKhz,
     .options = kNowOptions,
     .check = CheckNow,
     .run = RunNow,
     .summary = "what is on the air now (or --at), one line per broadcast by frequency\n"
                "with the time left; --from/--to: on at any time in the window, by\n"
                "start; --soon MINUTES: what starts within; --station TEXT alone: its\n"
                "week. --tz ZONE (IANA, from TZDIR or the system's zoneinfo) or\n"
                "--local: times typed and shown local beside UTC. Lines fit the\n"
                "terminal (80 columns without one). Without FILE the installation's\n"
                "{databases}"},
    {.name = "export",
     .files = {"[FILE...]", 0, kAnyNumber},
     .stage = Stage::kSelection,
     .order = RecordFilter::Sort::kKhz,
     .options = kExportOptions,
     .check = nullptr,
     .run = RunExport,
     .summary = "the selected records as a file for another program (without FILE\n"
                "the installation's two databases; a receiver program's file already\n"
                "there is kept as OUT~, and gqrx's own bookmarks stay in it)"},
};

}  // namespace

// The view and the pointers FindCommand gives lead into a constant table and stay valid for the
// whole run.
std::span<const Command> Commands() { return kCommands; }

// The name must match whole and in the same letter case: "no" does not find "now", though option
// names may be shortened. An unknown name gives null, which the caller has to test before use.
const Command* FindCommand(std::string_view name) {
  for (const Command& c : kCommands)
    if (name == c.name) return &c;
  return nullptr;
}

// The row keeps the pointer, not the flag, so the flag must live until the arguments are parsed.
// The null value name makes it a switch, and "--help=yes" is refused.
CommandLineOption HelpOption(bool* help) {
  return {"help", 'h', nullptr, "show this text", [help](const std::string&, std::string*) {
            if (help != nullptr) *help = true;
            return true;
          }};
}

// Only writes the line and returns the status; it does not end the program. A run function can
// return the result directly, but a check has to return false itself after the call, since its
// bool is not an exit status.
int Invocation::Refuse(const std::string& why) const {
  io.err << "frqdb " << command.name << ": " << why << '\n';
  return kExitTrouble;
}

}  // namespace zw::tool
