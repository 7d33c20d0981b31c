// The table of export formats. Each row: --to name, a line for --help, and
// the writer.
#include "tool/export_format.h"

namespace zw::tool {

const std::vector<ExportFormat>& ExportFormats() {
  static const std::vector<ExportFormat> kFormats = {
      {.name = "csv",
       .description = "one row per record, UTF-8, with country and language names",
       .write = WriteCsvExport},
      {.name = "geojson",
       .description = "a GeoJSON FeatureCollection of the records with a position",
       .write = WriteGeoJsonExport},
  };
  return kFormats;
}

// The name must match exactly, case included: "csv" finds the first row, "CSV" gives null, which
// RunExport reports as an unknown format.
const ExportFormat* FindExportFormat(const std::string& name) {
  for (const ExportFormat& f : ExportFormats())
    if (name == f.name) return &f;
  return nullptr;
}

}  // namespace zw::tool
