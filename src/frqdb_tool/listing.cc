/*
 * Turns a selected record into a row of named, typed fields and writes such rows as CSV.
 * ListingFields alone sets the columns and their order, and WriteListingCsv takes both the header
 * and the lines from it. Record texts pass through in their stored encoding.
 */
#include "frqdb_tool/listing.h"

#include <cstdio>

#include "common/strings.h"
#include "frqdb/record_fields.h"
#include "frqdb_tool/quoting.h"
#include "registry/converters.h"

namespace zw::tool {

namespace {
Field Num(const char* name, std::string v) { return Field{name, std::move(v), Field::kNumber, ""}; }
Field Word(const char* name, std::string v) { return Field{name, std::move(v), Field::kWord, ""}; }
Field Text(const char* name, std::string v) { return Field{name, std::move(v), Field::kText, ""}; }
}  // namespace

std::string PowerKwText(const SelectedRecord& s) {
  // The record's own tag takes precedence over the file's; without a scale from either the text
  // stays empty.
  int scale = PowerCountsPerKw(s.record->sourceTag.get());
  if (scale == 0) scale = PowerCountsPerKw(s.fileTag);
  if (scale == 0) return {};
  const unsigned p = s.record->power.get();
  std::string text = std::to_string(p / scale);
  unsigned frac = p % scale;
  if (frac == 0) return text;
  char buf[8];
  // The padding keeps the place value: at a scale of 100, 1205 gives 12 and 05, so "12.05" and not
  // "12.5". Trailing zeros go next, and 1250 ends as "12.5". That loop stops at a digit because a
  // zero fraction has already returned.
  std::snprintf(buf, sizeof buf, scale == 10 ? "%01u" : "%02u", frac);
  std::string digits = buf;
  while (digits.back() == '0') digits.pop_back();
  return text + "." + digits;
}

std::string KmText(double km) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", km);
  return buf;
}

FieldList ListingFields(const SelectedRecord& s, const Names& names, bool withKm) {
  const FrqRecord& r = *s.record;
  const uint32_t language = LanguageNumber(r);
  std::string languageName = names.LanguageAsStored(language);
  // A number without a name in the list falls back to the record's own text.
  if (languageName.empty()) languageName = std::string(FieldView(r.languageName));
  const std::optional<GeoPoint> at = RecordPosition(r);
  FieldList f;
  f.push_back(Num("frequencyKhz", KhzText(r.frequencyHz.get())));
  f.push_back(Word("start", MinuteText(r.startMinute())));
  f.push_back(Word("end", MinuteText(r.endMinute())));
  f.push_back(Word("days", DaysText(r)));
  f.push_back(Word("dayDigits", DayDigits(r)));
  f.push_back(Text("stationName", std::string(FieldView(r.stationName))));
  f.push_back(Text("callSign", std::string(FieldView(r.callSign))));
  f.push_back(Text("languageName", std::string(FieldView(r.languageName))));
  f.push_back(Num("languageNumber", std::to_string(language)));
  f.push_back(Text("language", languageName));
  f.push_back(Num("countryNumber", std::to_string(r.countryNumber())));
  f.push_back(Text("country", names.CountryAsStored(r.countryNumber())));
  f.push_back(Text("siteName", std::string(FieldView(r.siteName))));
  f.push_back(Num("powerKw", PowerKwText(s)));
  // 1: the power is the field's largest, so the transmitter has at least that.
  f.push_back(Num("powerAtLeast", r.power.get() == 0xFFFF ? "1" : "0"));
  // Latitude changes its sign and longitude does not: a stored -3120 is passed on as 3120. Without
  // a position both stay empty, since 0 would be a real place.
  f.push_back(Num("latitude", at ? DegreesText(-r.latitudeMin.get()) : ""));
  f.push_back(Num("longitude", at ? DegreesText(r.longitudeMin.get()) : ""));
  f.push_back(Num("region", std::to_string(r.region())));
  // The column depends on withKm alone, so a record without a distance gets an empty cell and the
  // rows keep equal length.
  if (withKm) f.push_back(Num("km", s.km ? KmText(*s.km) : ""));
  return f;
}

void WriteListingCsv(const std::vector<SelectedRecord>& records, const Names& names, bool withKm,
                     std::ostream& out) {
  // An empty record supplies the column names, so the header is written even when no record was
  // selected.
  static const FrqRecord kEmpty;
  const FieldList columns = ListingFields(SelectedRecord{&kEmpty, 0, 0, {}}, names, withKm);
  for (size_t i = 0; i < columns.size(); ++i) out << (i ? "," : "") << columns[i].name;
  out << '\n';
  for (const SelectedRecord& s : records) {
    const FieldList f = ListingFields(s, names, withKm);
    for (size_t i = 0; i < f.size(); ++i) out << (i ? "," : "") << CsvCell(f[i].value);
    out << '\n';
  }
}

}  // namespace zw::tool
