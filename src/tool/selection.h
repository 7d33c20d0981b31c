// What the commands that take filters read: the database files, the
// installation's names and the records the filter selects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tool/commands.h"
#include "tool/db_file.h"
#include "tool/names.h"
#include "tool/output_options.h"
#include "tool/record_filter.h"

namespace zw::tool {

/// Takes args[*i] (and its value) when it is a filter or an output option:
/// kTaken, kNotFilter for any other argument, or kError after saying why on
/// io.err ("frqdb COMMAND: ...").
FilterArg TakeSelectionOption(ToolIo& io, std::string_view command, const Args& args, size_t* i,
                              RecordFilter* filter, OutputOptions* options);

struct Selection {
  std::vector<DbFile> files;
  Names names;
  std::vector<SelectedRecord> records;  // point into files
};

/// Loads every path, the names of installDir's lists (or the installation's),
/// resolves the filter against them and selects. False after saying why on
/// io.err, each line starting "frqdb COMMAND: ".
/// The installation's databases, those of FrqData0C.bin and FrqData0D.bin
/// that are there (installDir, else the converters' installation), for a
/// command given no file. False after saying so on io.err.
bool InstallationDatabases(ToolIo& io, std::string_view command, const std::string& installDir,
                           std::vector<std::string>* files);

bool LoadSelection(ToolIo& io, std::string_view command, const std::vector<std::string>& paths,
                   const std::string& installDir, RecordFilter* filter, Selection* out);

}  // namespace zw::tool
