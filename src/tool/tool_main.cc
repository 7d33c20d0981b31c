// frqdb's command line: the command name picks the command.
#include "tool/commands.h"

namespace zw::tool {

void PrintUsage(std::ostream& out) {
  out << "usage: frqdb dump FILE [--format text|csv|json]\n"
         "       frqdb diff OLD NEW\n"
         "       frqdb stats FILE\n"
         "       frqdb map FILE... [--install-dir DIR] -o OUT.svg\n"
         "       frqdb --help | --version\n"
         "\n"
         "Shows what a database (Data/FrqData0C.bin, FrqData0D.bin) or a pool file\n"
         "(Data/FrqData00.dat ...) holds: 348-byte records, the header record first.\n"
         "\n"
         "  dump   every record, each field by name (kHz, HH:MM, days M T W T F S S\n"
         "         from Monday with '-' for a day off, degrees north and east positive,\n"
         "         presets in hex)\n"
         "  diff   records added (+), removed (-) and changed (~), matched by frequency,\n"
         "         schedule and station name; the run's stamps (recordId, createdTime,\n"
         "         the header's dated note) are not compared\n"
         "  stats  counts by band, country number, language and WMO region, and of the\n"
         "         records with and without a position\n"
         "  map    an SVG world map: the WMO region outlines of the installation's\n"
         "         Data/WmoRegions.bin and one dot per positioned record, coloured by\n"
         "         its region; without --install-dir the installation the converters\n"
         "         would use\n"
         "\n"
         "Exit status: 0 done (diff: the same records); 1 diff: the records differ;\n"
         "2 wrong arguments, or a file that cannot be read or is no database.\n";
}

int ToolMain(const Args& args, ToolIo& io) {
  if (args.empty()) {
    PrintUsage(io.err);
    return kExitTrouble;
  }
  const std::string& command = args[0];
  const Args rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    PrintUsage(io.out);
    return kExitOk;
  }
  if (command == "--version") {
    io.out << "frqdb 1.0.0\n";
    return kExitOk;
  }
  if (command == "dump") return RunDump(rest, io);
  if (command == "diff") return RunDiff(rest, io);
  if (command == "stats") return RunStats(rest, io);
  if (command == "map") return RunMap(rest, io);
  if (command == "now") return RunNow(rest, io);
  if (command == "export") return RunExport(rest, io);
  io.err << "frqdb: unknown command '" << command << "' (dump, diff, stats, map, now, export; --help)\n";
  return kExitTrouble;
}

}  // namespace zw::tool
