/*
 * Carries a command from its arguments to its selected records: options fill the filter and output
 * options, default databases stand in when no file was named, and loading, naming, resolving and
 * selecting follow in that order. Failures are reported here, so callers only need to return their
 * exit status.
 */
#include "tool/selection.h"

#include "app/program.h"
#include "common/path.h"

namespace zw::tool {

FilterArg TakeSelectionOption(ToolIo& io, std::string_view command, const Args& args, size_t* i,
                              RecordFilter* filter, OutputOptions* options) {
  std::string err;
  FilterArg taken = ParseFilterOption(args, i, filter, &err);
  // Output options are tried only when the argument is not a filter, so an error from the filter
  // parser is kept.
  if (taken == FilterArg::kNotFilter) taken = ParseOutputOption(args, i, options, &err);
  if (taken == FilterArg::kError) io.err << "frqdb " << command << ": " << err << '\n';
  return taken;
}

bool InstallationDatabases(ToolIo& io, std::string_view command, const std::string& installDir,
                           std::vector<std::string>* files) {
  const std::string install = installDir.empty() ? io.env.FindInstallDir() : installDir;
  for (const ProgramTraits* program : AllPrograms()) {
    const std::string path = MakePath(install, program->dbFilePattern);
    // A database that is not there is skipped; one of them is enough.
    if (io.env.Stat(path).regular) files->push_back(path);
  }
  if (files->empty()) {
    io.err << "frqdb " << command << ": no database in " << MakePath(install, "\\Data")
           << " (FrqData0C.bin, FrqData0D.bin); name one: frqdb " << command << " FILE\n";
    return false;
  }
  return true;
}

bool LoadSelection(ToolIo& io, std::string_view command, const std::vector<std::string>& paths,
                   const std::string& installDir, RecordFilter* filter, Selection* out) {
  // Sized once before loading: growing the vector later would move its elements and leave the
  // pointers in loaded, and those in the records, dangling.
  out->files.assign(paths.size(), DbFile());
  std::vector<const DbFile*> loaded;
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string err;
    if (LoadDatabase(io.env, paths[i], &out->files[i], &err) != DbProblem::kNone) {
      io.err << "frqdb: " << err << '\n';
      return false;
    }
    loaded.push_back(&out->files[i]);
  }
  out->names = LoadNamesOrWarn(io.env, installDir, command, io.err);
  std::string err;
  // Has to come after the files and names are loaded, as it is given both, and before
  // SelectRecords, which reads the resolved filter.
  if (!ResolveFilter(io.env, out->names, loaded, filter, &err)) {
    io.err << "frqdb " << command << ": " << err << '\n';
    return false;
  }
  out->records = SelectRecords(loaded, *filter, out->names);
  return true;
}

}  // namespace zw::tool
