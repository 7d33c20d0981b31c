// frqdb export: the formats a selection of records can be written in, one
// table row each (name, description, writer). A new format is one writer
// function and one row in ExportFormats (export_formats.cc).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tool/names.h"
#include "tool/record_filter.h"

namespace zw::tool {

/// What a writer is given: the selected records in the order chosen
/// (frequency order unless --sort says otherwise) and the names.
struct ExportInput {
  std::vector<SelectedRecord> records;
  const Names& names;
  /// --group language|country|band, or empty: how a writer that knows
  /// groups (folders, tags, lists) groups its entries; each writer chooses
  /// its own default.
  std::string group;
};

struct ExportFormat {
  const char* name;         // --to NAME
  const char* description;  // one line for --help
  /// Writes the whole file; false with *err when the records cannot be
  /// written in this format.
  bool (*write)(const ExportInput& in, std::ostream& out, std::string* err);
};

/// Every format, in the order --help lists them.
const std::vector<ExportFormat>& ExportFormats();
/// The format of that name, or null.
const ExportFormat* FindExportFormat(const std::string& name);

// The writers of frqdb's own formats.
/// One row per record, UTF-8, the columns of ListingColumns.
bool WriteCsvExport(const ExportInput& in, std::ostream& out, std::string* err);
/// A GeoJSON FeatureCollection of the records with a position: one Point
/// feature [lon, lat] each, the listing's values as its properties.
bool WriteGeoJsonExport(const ExportInput& in, std::ostream& out, std::string* err);

}  // namespace zw::tool
