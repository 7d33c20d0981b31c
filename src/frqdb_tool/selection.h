// What the commands read before they run, by the stage their row names:
// the database files (or the installation's), the installation's names, and
// the records the filter selects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frqdb_tool/commands.h"
#include "frqdb_tool/db_file.h"
#include "frqdb_tool/names.h"
#include "frqdb_tool/record_filter.h"

namespace zw::tool {

struct Selection {
  std::vector<DbFile> files;
  Names names;
  std::vector<SelectedRecord> records;  // point into files
};

/// The installation's databases, those of FrqData0C.bin and FrqData0D.bin
/// that are there (installDir, else the converters' installation), for a
/// command given no file. False after saying so on io.err.
bool InstallationDatabases(ToolIo& io, std::string_view command, const std::string& installDir,
                           std::vector<std::string>* files);

/// Loads every path and the names of installDir's lists (or the
/// installation's) into out. False after saying why on io.err.
bool LoadDatabases(ToolIo& io, std::string_view command, const std::vector<std::string>& paths,
                   const std::string& installDir, Selection* out);

/// Resolves the filter against out's names and files and selects out's
/// records. False after saying why on io.err ("frqdb COMMAND: ...").
bool SelectFiltered(ToolIo& io, std::string_view command, RecordFilter* filter, Selection* out);

}  // namespace zw::tool
