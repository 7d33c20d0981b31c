// frqdb export: the formats a selection of records can be written in, one
// table row each (name, description, writer). A new format is one writer
// function and one row in ExportFormats (export_formats.cc).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "frqdb_tool/names.h"
#include "frqdb_tool/record_filter.h"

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
  /// For a file that a receiver program also writes: the file to put in
  /// place of an existing one, from its old bytes and the export's own, with
  /// the entries that this tool did not write kept; *kept counts them. Null:
  /// the export replaces the file whole.
  std::string (*merge)(const std::string& old, const std::string& fresh, size_t* kept) = nullptr;
  /// An existing file is kept as OUT~ before it is replaced (a receiver
  /// program's own file).
  bool keepsOld = false;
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
