// frqdb's command line: the command name picks the command.
#include <algorithm>

#include "common/version.h"
#include "tool/commands.h"
#include "tool/export_format.h"
#include "tool/land_outline.h"
#include "tool/record_filter.h"

namespace zw::tool {

// Writes to the stream it is given, because the same text is an answer on io.out when help was
// asked for and an error on io.err when no command was typed. Adjacent literals join into one
// string, so << is needed only around values from elsewhere: the default land file, the export
// formats and the filter usage. The columns are aligned by hand in the literals.
void PrintUsage(std::ostream& out) {
  out << "usage: frqdb dump FILE [--format text|csv|json] [filters] [names]\n"
         "       frqdb diff OLD NEW [names]\n"
         "       frqdb stats FILE [filters] [names]\n"
         "       frqdb map FILE... -o OUT.svg [--land FILE] [filters] [names]\n"
         "       frqdb now [FILE...] [--at TIME | --from TIME --to HH:MM | --soon MINUTES]\n"
         "                 [--tz ZONE | --local] [--wide] [--format text|csv|json] [filters] [names]\n"
         "       frqdb export [FILE...] --to FORMAT -o OUT|- [filters] [names]\n"
         "                    [--group language|country|band]\n"
         "       frqdb --help | --version\n"
         "\n"
         "Shows what a database (Data/FrqData0C.bin, FrqData0D.bin) or a pool file\n"
         "(Data/FrqData00.dat ...) holds: 348-byte records, the header record first.\n"
         "\n"
         "  dump   every record, each field by name (kHz, HH:MM, the days by name,\n"
         "         Mo-Fr, Sa,Su, and as the lists' digits, 1 = Sunday .. 7 = Saturday,\n"
         "         degrees north and east positive, presets in hex); the country and\n"
         "         language names after their numbers\n"
         "  diff   records added (+), removed (-) and changed (~), matched by frequency,\n"
         "         schedule and station name, then by frequency, station and days (a\n"
         "         record whose times moved is changed); the run's stamps (recordId,\n"
         "         createdTime, the header's dated note) are not compared\n"
         "  stats  counts by band, country, language and WMO region, and of the\n"
         "         records with and without a position\n"
         "  map    an SVG world map: the land (--land FILE, TopoJSON or GeoJSON;\n"
         "         by default Natural Earth's land polygons as the package installs\n"
         "         them, land-110m.json beside frqdb or in ../share/zandor-converters,\n"
         "         else "
      << kDefaultLandFile
      << "),\n"
         "         the WMO region outlines of the installation's Data/WmoRegions.bin\n"
         "         and one dot per place of the positioned records, coloured by its\n"
         "         region, its title each record there (station, kHz, times, site and\n"
         "         country; shown on hover); --near draws the listener's place\n"
         "  now    what is on the air now (or --at), one line per broadcast by frequency\n"
         "         with the time left; --from/--to: on at any time in the window, by\n"
         "         start; --soon MINUTES: what starts within; --station TEXT alone: its\n"
         "         week. --tz ZONE (IANA, from TZDIR or the system's zoneinfo) or\n"
         "         --local: times typed and shown local beside UTC. Lines fit the\n"
         "         terminal (80 columns without one); --wide: texts whole. Without\n"
         "         FILE the installation's FrqData0C.bin and FrqData0D.bin\n"
         "  export the selected records as a file for another program (without FILE\n"
         "         the installation's two databases; -o - to standard output; a\n"
         "         receiver program's file already there is kept as OUT~, and gqrx's\n"
         "         own bookmarks stay in it); FORMAT:\n";
  // The formats are listed from ExportFormats(), so one added there appears here without a change
  // to this text.
  for (const ExportFormat& f : ExportFormats()) {
    std::string name = f.name;
    // Pads to 10 characters but never shortens: a name of 4 gets 6 blanks, and one of 12 stays
    // whole and moves its description 2 to the right. Without the max, resize would cut the longer
    // name.
    name.resize(std::max<size_t>(name.size(), 10), ' ');
    out << "           " << name << ' ' << f.description << '\n';
  }
  out << "\n"
      << FilterUsage()
      << "\n"
         "Names: with the installation's lists (--install-dir DIR, else the one the\n"
         "converters would use) countries and languages are shown by name; without\n"
         "them by number, with one warning. Text and CSV are UTF-8 unless --encoding\n"
         "cp1252; JSON is UTF-8 always.\n"
         "\n"
         "Exit status: 0 done (diff: the same records); 1 diff: the records differ;\n"
         "2 wrong arguments, or a file that cannot be read or is no database.\n";
}

// Expects the arguments without the program's own name, since args[0] is taken as the command. The
// chosen command's result is returned unchanged as the exit status.
int ToolMain(const Args& args, ToolIo& io) {
  // Has to come first: args[0] and begin() + 1 below need at least one argument.
  if (args.empty()) {
    PrintUsage(io.err);
    return kExitTrouble;
  }
  const std::string& command = args[0];
  // The command's own arguments, so each Run function counts from 0. With the command alone this
  // is empty, and what that means is left to the command: RunStats prints its usage, RunNow takes
  // the installation's databases.
  const Args rest(args.begin() + 1, args.end());
  // Looked at only in the command's place; words after it are ignored. In "now --help" the option
  // goes to RunNow instead.
  if (command == "--help" || command == "-h" || command == "help") {
    PrintUsage(io.out);
    return kExitOk;
  }
  if (command == "--version") {
    io.out << "frqdb " << kVersion << "\n";
    return kExitOk;
  }
  // Names must match exactly, case included, and abbreviations are not accepted. A new command
  // needs its line here, and its name in the usage text and in the message below, which are both
  // written by hand.
  if (command == "dump") return RunDump(rest, io);
  if (command == "diff") return RunDiff(rest, io);
  if (command == "stats") return RunStats(rest, io);
  if (command == "map") return RunMap(rest, io);
  if (command == "now") return RunNow(rest, io);
  if (command == "export") return RunExport(rest, io);
  // Reached only when no name matched, as every branch above returns. It gives the short list of
  // commands rather than the whole usage, so that the mistyped word stays in view.
  io.err << "frqdb: unknown command '" << command << "' (dump, diff, stats, map, now, export; --help)\n";
  return kExitTrouble;
}

}  // namespace zw::tool
