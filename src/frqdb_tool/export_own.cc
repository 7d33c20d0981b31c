// frqdb's own export formats: csv (the listing's columns, UTF-8) and geojson
// (RFC 7946: a FeatureCollection of Point features, coordinates [lon, lat]).
#include <sstream>

#include "common/cp1252.h"
#include "frqdb_tool/export_format.h"
#include "frqdb_tool/listing.h"
#include "frqdb_tool/quoting.h"

namespace zw::tool {

namespace {
bool HasKm(const ExportInput& in) {
  for (const SelectedRecord& s : in.records)
    if (s.km) return true;
  return false;
}
}  // namespace

bool WriteCsvExport(const ExportInput& in, std::ostream& out, std::string* /*err*/) {
  std::ostringstream stored;
  WriteListingCsv(in.records, in.names, HasKm(in), stored);
  out << Cp1252ToUtf8(stored.str());  // the texts are Windows-1252, the columns ASCII
  return true;
}

bool WriteGeoJsonExport(const ExportInput& in, std::ostream& out, std::string* /*err*/) {
  const bool withKm = HasKm(in);
  out << "{\"type\": \"FeatureCollection\", \"features\": [";
  bool first = true;
  for (const SelectedRecord& s : in.records) {
    const FieldList f = ListingFields(s, in.names, withKm);
    const std::string lat = FieldValue(f, "latitude"), lon = FieldValue(f, "longitude");
    if (lat.empty()) continue;  // no position, no feature
    out << (first ? "\n" : ",\n") << "  {\"type\": \"Feature\", \"geometry\": {\"type\": \"Point\", "
        << "\"coordinates\": [" << lon << ", " << lat << "]}, \"properties\": {";
    first = false;
    bool firstField = true;
    for (const Field& field : f) {
      if (field.name == "latitude" || field.name == "longitude") continue;
      out << (firstField ? "" : ", ") << JsonQuote(field.name) << ": ";
      firstField = false;
      if (field.kind != Field::kNumber) out << JsonQuote(field.value);
      else out << (field.value.empty() ? "null" : field.value);
    }
    out << ", \"label\": " << JsonQuoteUtf8(RecordLabel(*s.record, in.names)) << "}}";
  }
  out << "\n]}\n";
  return true;
}

}  // namespace zw::tool
