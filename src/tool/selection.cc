#include "tool/selection.h"

namespace zw::tool {

FilterArg TakeSelectionOption(ToolIo& io, std::string_view command, const Args& args, size_t* i,
                              RecordFilter* filter, OutputOptions* options) {
  std::string err;
  FilterArg taken = ParseFilterOption(args, i, filter, &err);
  if (taken == FilterArg::kNotFilter) taken = ParseOutputOption(args, i, options, &err);
  if (taken == FilterArg::kError) io.err << "frqdb " << command << ": " << err << '\n';
  return taken;
}

bool LoadSelection(ToolIo& io, std::string_view command, const std::vector<std::string>& paths,
                   const std::string& installDir, RecordFilter* filter, Selection* out) {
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
  if (!ResolveFilter(io.env, out->names, loaded, filter, &err)) {
    io.err << "frqdb " << command << ": " << err << '\n';
    return false;
  }
  out->records = SelectRecords(loaded, *filter, out->names);
  return true;
}

}  // namespace zw::tool
