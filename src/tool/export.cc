// frqdb export FILE... --to FORMAT -o OUT [filters]: the selected records in
// a file for another program (export_formats.cc lists the formats).
#include <sstream>

#include "tool/commands.h"
#include "tool/db_file.h"
#include "tool/export_format.h"
#include "tool/output_options.h"

namespace zw::tool {

namespace {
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
  filter.sort = RecordFilter::Sort::kKhz;
  OutputOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string err;
    FilterArg taken = ParseFilterOption(args, &i, &filter, &err);
    if (taken == FilterArg::kNotFilter) taken = ParseOutputOption(args, &i, &options, &err);
    if (taken == FilterArg::kError) {
      io.err << "frqdb export: " << err << '\n';
      return kExitTrouble;
    }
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
  if (files.empty() || to.empty() || output.empty()) {
    io.err << "frqdb export: usage: frqdb export FILE... --to FORMAT -o OUT [filters]; formats: "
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
  std::vector<DbFile> dbs(files.size());
  std::vector<const DbFile*> loaded;
  for (size_t i = 0; i < files.size(); ++i) {
    std::string err;
    if (LoadDatabase(io.env, files[i], &dbs[i], &err) != DbProblem::kNone) {
      io.err << "frqdb: " << err << '\n';
      return kExitTrouble;
    }
    loaded.push_back(&dbs[i]);
  }
  const Names names = LoadNamesOrWarn(io.env, options.installDir, "export", io.err);
  std::string err;
  if (!ResolveFilter(io.env, names, &filter, &err)) {
    io.err << "frqdb export: " << err << '\n';
    return kExitTrouble;
  }
  ExportInput in{SelectRecords(loaded, filter, names), names, group};
  std::ostringstream file;
  if (!format->write(in, file, &err)) {
    io.err << "frqdb export: " << to << ": " << err << '\n';
    return kExitTrouble;
  }
  if (!WriteReplacing(io.env, output, file.str(), &err)) {
    io.err << "frqdb export: " << (err.empty() ? "cannot write " + output : err) << '\n';
    return kExitTrouble;
  }
  io.out << output << ": " << in.records.size() << " records selected, written as " << to << '\n';
  return kExitOk;
}

}  // namespace zw::tool
