// frqdb export [FILE...] --to FORMAT -o OUT|- [filters]: the selected records
// in a file for another program (export_formats.cc lists the formats).
// Without FILE the installation's two databases; "-o -" writes to standard
// output. A receiver program's file that is there already is kept as OUT~,
// and a format that can tell its own entries from the listener's keeps the
// listener's.
#include <sstream>

#include "tool/commands.h"
#include "tool/db_file.h"
#include "tool/export_format.h"
#include "tool/output_options.h"
#include "tool/selection.h"

namespace zw::tool {

namespace {
// Selects records, has the chosen format write them into memory, and only then touches the output,
// so a writer that fails halfway leaves an existing file as it was. Arguments are checked before
// any database is loaded. Where an old file is to be kept, its copy is written before the new file
// replaces it.
std::string FormatNames() {
  std::string names;
  for (const ExportFormat& f : ExportFormats()) names += (names.empty() ? "" : ", ") + std::string(f.name);
  return names;
}
}  // namespace

int RunExport(const Args& args, ToolIo& io) {
  std::vector<std::string> files;
  std::string to, output, group;
  RecordFilter filter;
  // Set before the options are read, so that it is only the default order.
  filter.sort = RecordFilter::Sort::kKhz;
  OutputOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    // The shared selection options get the first look at each argument; i goes by pointer so that
    // an option can step over its value.
    const FilterArg taken = TakeSelectionOption(io, "export", args, &i, &filter, &options);
    if (taken == FilterArg::kError) return kExitTrouble;
    if (taken == FilterArg::kTaken) continue;
    const std::string& a = args[i];
    if (a == "--to" || a == "-o" || a == "--group") {
      if (i + 1 >= args.size()) {
        io.err << "frqdb export: " << a << " needs a value\n";
        return kExitTrouble;
      }
      (a == "--to" ? to : a == "-o" ? output : group) = args[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      io.err << "frqdb export: unknown option '" << a << "'\n";
      return kExitTrouble;
    } else {
      files.push_back(a);
    }
  }
  if (to.empty() || output.empty()) {
    io.err << "frqdb export: usage: frqdb export [FILE...] --to FORMAT -o OUT|- [filters]; formats: "
           << FormatNames() << '\n';
    return kExitTrouble;
  }
  const ExportFormat* format = FindExportFormat(to);
  if (format == nullptr) {
    io.err << "frqdb export: unknown format '" << to << "' (" << FormatNames() << ")\n";
    return kExitTrouble;
  }
  if (!group.empty() && group != "language" && group != "country" && group != "band") {
    io.err << "frqdb export: --group '" << group << "': language, country or band\n";
    return kExitTrouble;
  }
  // Installation databases are looked up only when no file was named; the names found land in
  // files and are then treated like given ones.
  if (files.empty() && !InstallationDatabases(io, "export", options.installDir, &files))
    return kExitTrouble;
  Selection selection;
  if (!LoadSelection(io, "export", files, options.installDir, &filter, &selection)) return kExitTrouble;
  // The records are moved out of selection, but names is held by reference, so selection must
  // outlive in.
  ExportInput in{std::move(selection.records), selection.names, group};
  std::string err;
  std::ostringstream file;
  if (!format->write(in, file, &err)) {
    io.err << "frqdb export: " << to << ": " << err << '\n';
    return kExitTrouble;
  }
  if (output == "-") {
    io.out << file.str();
    return kExitOk;  // the file alone, for a pipe
  }
  std::string bytes = file.str(), kept;
  // Only an existing regular file is read back and kept; a new name goes straight to the write
  // below.
  if ((format->merge != nullptr || format->keepsOld) && io.env.Stat(output).regular) {
    std::string old;
    if (!ReadWholeFile(io.env, output, &old, &err)) {
      io.err << "frqdb export: " << err << '\n';
      return kExitTrouble;
    }
    size_t own = 0;
    if (format->merge != nullptr) bytes = format->merge(old, bytes, &own);
    // The copy holds the bytes as read, not the merged ones. It must succeed before OUT is
    // replaced, or the old contents could be lost; an earlier OUT~ gives way to it.
    if (!WriteReplacing(io.env, output + "~", old, &err)) {
      io.err << "frqdb export: " << (err.empty() ? "cannot write " + output + "~" : err) << '\n';
      return kExitTrouble;
    }
    // With a merge that kept three entries this ends as "; 3 entries not written by frqdb kept;
    // the old file kept as OUT~".
    kept = "; the old file kept as " + output + "~";
    if (format->merge != nullptr)
      kept = "; " + std::to_string(own) + (own == 1 ? " entry" : " entries") +
             " not written by frqdb kept" + kept;
  }
  if (!WriteReplacing(io.env, output, bytes, &err)) {
    io.err << "frqdb export: " << (err.empty() ? "cannot write " + output : err) << '\n';
    return kExitTrouble;
  }
  // Counts the records selected, which can be more than the file holds: geojson, for one, takes
  // only those with a position.
  io.out << output << ": " << in.records.size() << " records selected, written as " << to << kept
         << '\n';
  return kExitOk;
}

}  // namespace zw::tool
