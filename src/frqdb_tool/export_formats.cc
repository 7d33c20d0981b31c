// The table of export formats. Each row: --to name, a line for --help, and
// the writer.
#include "frqdb_tool/export_format.h"

#include "frqdb_tool/bookmarks.h"

namespace zw::tool {

// The table is built on the first call and lives until the program ends, so pointers into it stay
// valid. Rows that leave out merge and keepsOld get null and false: an export to csv, geojson or
// kiwisdr replaces an existing file without a copy, the others keep it as OUT~ first, and gqrx
// also merges the old entries.
const std::vector<ExportFormat>& ExportFormats() {
  static const std::vector<ExportFormat> kFormats = {
      {.name = "csv",
       .description = "one row per record, UTF-8, with country and language names",
       .write = WriteCsvExport},
      {.name = "geojson",
       .description = "a GeoJSON FeatureCollection of the records with a position",
       .write = WriteGeoJsonExport},
      {.name = "gqrx",
       .description = "gqrx's bookmarks.csv, tagged by group",
       .write = WriteGqrxExport,
       .merge = MergeGqrxBookmarks,
       .keepsOld = true},
      {.name = "sdrpp",
       .description = "SDR++'s frequency manager lists, one per group",
       .write = WriteSdrppExport,
       .keepsOld = true},
      {.name = "sdrsharp",
       .description = "SDR#'s frequency manager file frequencies.xml, by group",
       .write = WriteSdrSharpExport,
       .keepsOld = true},
      {.name = "openwebrx",
       .description = "OpenWebRX's bookmarks.json, one entry per frequency",
       .write = WriteOpenWebRxExport,
       .keepsOld = true},
      {.name = "kiwisdr",
       .description = "KiwiSDR's DX labels as CSV, each with its days and times",
       .write = WriteKiwiSdrExport},
  };
  return kFormats;
}

const ExportFormat* FindExportFormat(const std::string& name) {
  // The match is exact, case included: "gqrx" is found, "GQRX" is not.
  for (const ExportFormat& f : ExportFormats())
    if (name == f.name) return &f;
  // CheckExportFormat turns this null into its "unknown format" message.
  return nullptr;
}

}  // namespace zw::tool
