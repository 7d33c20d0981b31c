/*
 * Takes a command from its arguments to its chosen records: find databases when no file is named,
 * load them with the names, then resolve the filter and select. Loading and selecting share one
 * Selection, whose records point into its files, so files must stay unchanged while records are in
 * use.
 */
#include "frqdb_tool/selection.h"

#include "app/program.h"
#include "registry/converters.h"
#include "common/path.h"

namespace zw::tool {

bool InstallationDatabases(ToolIo& io, std::string_view command, const std::string& installDir,
                           std::vector<std::string>* files) {
  const std::string install = installDir.empty() ? io.env.FindInstallDir() : installDir;
  for (const Converter* converter : AllConverters()) {
    const std::string path = MakePath(install, converter->traits->dbFilePattern);
    if (io.env.Stat(path).regular) files->push_back(path);
  }
  // Paths are appended above, so this detects an installation without databases only when the
  // caller passes files empty.
  if (files->empty()) {
    io.err << "frqdb " << command << ": no database in " << MakePath(install, "\\Data")
           << " (" << DatabaseFileNames(", ", ", ") << "); name one: frqdb " << command << " FILE\n";
    return false;
  }
  return true;
}

bool LoadDatabases(ToolIo& io, std::string_view command, const std::vector<std::string>& paths,
                   const std::string& installDir, Selection* out) {
  out->files.assign(paths.size(), DbFile());
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string err;
    if (LoadDatabase(io.env, paths[i], &out->files[i], &err) != DbProblem::kNone) {
      io.err << "frqdb: " << err << '\n';
      return false;
    }
  }
  // Reached only once every file has loaded; trouble with the name lists does not make this
  // function fail.
  out->names = LoadNamesOrWarn(io.env, installDir, command, io.err);
  return true;
}

bool SelectFiltered(ToolIo& io, std::string_view command, RecordFilter* filter, Selection* out) {
  std::vector<const DbFile*> loaded;
  for (const DbFile& db : out->files) loaded.push_back(&db);
  std::string err;
  // Must precede SelectRecords, which works from the fields resolved here into *filter.
  if (!ResolveFilter(io.env, out->names, loaded, filter, &err)) {
    io.err << "frqdb " << command << ": " << err << '\n';
    return false;
  }
  out->records = SelectRecords(loaded, *filter, out->names);
  return true;
}

}  // namespace zw::tool
