// frqdb export [FILE...] --to FORMAT -o OUT|- [filters]: the selected records
// in a file for another program (export_formats.cc lists the formats).
// Without FILE the installation's two databases; "-o -" writes to standard
// output. A receiver program's file that is there already is kept as OUT~,
// and a format that can tell its own entries from the listener's keeps the
// listener's.
#include <sstream>

#include "frqdb_tool/command_table.h"
#include "frqdb_tool/export_format.h"

namespace zw::tool {

namespace {
std::string FormatNames() {
  std::string names;
  for (const ExportFormat& f : ExportFormats()) names += (names.empty() ? "" : ", ") + std::string(f.name);
  return names;
}
}  // namespace

bool CheckExportFormat(const std::string& value, std::string* why) {
  if (FindExportFormat(value) != nullptr) return true;
  *why = "unknown format (" + FormatNames() + ")";
  return false;
}

int RunExport(Invocation& invocation) {
  ToolIo& io = invocation.io;
  const std::string to = invocation.given.Value("to");
  const std::string output = invocation.given.Value("output");
  const ExportFormat* format = FindExportFormat(to);
  const std::string group = invocation.given.Value("group");
  ExportInput in{std::move(invocation.loaded.records), invocation.loaded.names, group};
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
  if ((format->merge != nullptr || format->keepsOld) && io.env.Stat(output).regular) {
    std::string old;
    if (!ReadWholeFile(io.env, output, &old, &err)) {
      io.err << "frqdb export: " << err << '\n';
      return kExitTrouble;
    }
    size_t own = 0;
    if (format->merge != nullptr) bytes = format->merge(old, bytes, &own);
    if (!WriteReplacing(io.env, output + "~", old, &err)) {
      io.err << "frqdb export: " << (err.empty() ? "cannot write " + output + "~" : err) << '\n';
      return kExitTrouble;
    }
    kept = "; the old file kept as " + output + "~";
    if (format->merge != nullptr)
      kept = "; " + std::to_string(own) + (own == 1 ? " entry" : " entries") +
             " not written by frqdb kept" + kept;
  }
  if (!WriteReplacing(io.env, output, bytes, &err)) {
    io.err << "frqdb export: " << (err.empty() ? "cannot write " + output : err) << '\n';
    return kExitTrouble;
  }
  io.out << output << ": " << in.records.size() << " records selected, written as " << to << kept
         << '\n';
  return kExitOk;
}

}  // namespace zw::tool
