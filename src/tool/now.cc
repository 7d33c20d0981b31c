// frqdb now [FILE...] [--at "[DAY ]HH:MM"] [filters] [--format text|csv|json]:
// what is on the air at the run's time (or at --at), one line per record in
// frequency order. Without FILE the installation's two databases.
//
//      kHz UTC         days    station           language   country        site              kW     km
//     6005 04:00-05:00 MTWTFSS DEUTSCHE WELLE    German     Germany        Nauen            500    612
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "common/cp1252.h"
#include "common/strings.h"
#include "tool/commands.h"
#include "tool/db_file.h"
#include "tool/listing.h"
#include "tool/output_options.h"
#include "tool/quoting.h"
#include "tool/selection.h"

namespace zw::tool {

namespace {

enum class Format { kText, kCsv, kJson };

// Monday comes first and the index is filter.day - 1, so day 1 is Mon and day 7 is Sun.
constexpr const char* kDayShort[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Column widths; the line is at most 100 characters with km, 99 without.
struct Widths {
  // The two widths that give way to the km column: 17 + 13 with it, 21 + 15 without, so km and its
  // blank, 7 characters, lengthen the line by only one.
  int station, site;
};
constexpr int kKhz = 8, kLanguage = 10, kCountry = 14, kKw = 6, kKm = 6;

// text padded to width characters, or cut to width - 1 and an ellipsis
// (characters are code points of UTF-8, bytes when the texts are written as
// stored, where the ellipsis is Windows-1252's 0x85).
std::string Cell(const std::string& text, int width, bool asStored) {
  const size_t w = static_cast<size_t>(width);
  const size_t length = asStored ? text.size() : Utf8Length(text);
  // UTF-8 is measured in code points, so an accented letter fills one column. With width 10 a text
  // of 10 stays whole, and one of 11 becomes its first 9 and the ellipsis.
  if (length > w) {
    return asStored ? text.substr(0, w - 1) + "\x85" : Utf8Prefix(text, w - 1) + "\xE2\x80\xA6";
  }
  return text + std::string(w - length, ' ');
}

// Pads on the left and never cuts: a number too long for its column pushes the rest of the line to
// the right instead of losing digits.
std::string Right(const std::string& text, int width) {
  const size_t w = static_cast<size_t>(width);
  return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

std::string DaysShown(const FrqRecord& r) {
  // The days are the seven bits from bit 22 up; >> binds tighter than &, so the shift comes first.
  // With none of them set the column says daily and DaysText is not asked.
  return (r.schedule.get() >> 22 & 0x7F) == 0 ? "daily" : DaysText(r);
}

void WriteText(const std::vector<SelectedRecord>& records, const Names& names, bool withKm,
               const OutputOptions& o, const std::string& when, std::ostream& out) {
  const Widths w = withKm ? Widths{17, 13} : Widths{21, 15};
  out << when << ": " << records.size() << (records.size() == 1 ? " record" : " records")
      << " on the air\n";
  if (records.empty()) return;
  // The headings use the same widths as the rows. The fixed middle piece is 21 characters: a
  // blank, 11 for the times, a blank, 7 for the days and a blank. Counting bytes is right here
  // because the titles are ASCII.
  std::string head = Right("kHz", kKhz) + " UTC         days    " + Cell("station", w.station, true) +
                     ' ' + Cell("language", kLanguage, true) + ' ' + Cell("country", kCountry, true) +
                     ' ' + Cell("site", w.site, true) + ' ' + Right("kW", kKw);
  if (withKm) head += ' ' + Right("km", kKm);
  out << head << '\n';
  for (const SelectedRecord& s : records) {
    const FieldList f = ListingFields(s, names, withKm);
    const FrqRecord& r = *s.record;
    std::string country = FieldValue(f, "country");
    // A country without a name shows its number; number 0 leaves the column blank.
    if (country.empty() && r.countryNumber() != 0) country = std::to_string(r.countryNumber());
    // Each text is encoded before it is cut, so that Cell measures what is really written. A power
    // of 0 leaves its column blank.
    std::string line = Right(KhzText(r.frequencyHz.get()), kKhz) + ' ' + MinuteText(r.startMinute()) +
                       '-' + MinuteText(r.endMinute()) + ' ' + Cell(DaysShown(r), 7, true) + ' ' +
                       Cell(Encoded(FieldValue(f, "stationName"), o), w.station, o.asStored) + ' ' +
                       Cell(Encoded(FieldValue(f, "language"), o), kLanguage, o.asStored) + ' ' +
                       Cell(Encoded(country, o), kCountry, o.asStored) + ' ' +
                       Cell(Encoded(FieldValue(f, "siteName"), o), w.site, o.asStored) + ' ' +
                       Right(r.power.get() == 0 ? "" : FieldValue(f, "powerKw"), kKw);
    if (withKm) {
      // Stays empty for a record without a distance; otherwise the distance is rounded to whole
      // km, 611.7 giving 612.
      char km[16] = "";
      if (s.km) std::snprintf(km, sizeof km, "%.0f", *s.km);
      line += ' ' + Right(km, kKm);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  }
}

// Takes no OutputOptions: JsonQuote escapes whatever is not ASCII, so --encoding would have
// nothing to change in the texts.
void WriteJson(const std::vector<SelectedRecord>& records, const Names& names, bool withKm,
               const std::string& when, std::ostream& out) {
  out << "{\n  \"at\": " << JsonQuote(when) << ",\n  \"records\": [";
  for (size_t i = 0; i < records.size(); ++i) {
    const FieldList f = ListingFields(records[i], names, withKm);
    out << (i ? ",\n    {" : "\n    {");
    for (size_t k = 0; k < f.size(); ++k) {
      out << (k ? ", " : "") << JsonQuote(f[k].name) << ": ";
      // Numbers go out bare, and an empty one as null, since nothing at all after the colon would
      // not be JSON.
      if (f[k].kind != Field::kNumber) out << JsonQuote(f[k].value);
      else out << (f[k].value.empty() ? "null" : f[k].value);
    }
    out << "}";
  }
  out << (records.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

}  // namespace

// Settles options, time and files, then loads and prints. Each failure returns kExitTrouble before
// a listing is begun on io.out.
int RunNow(const Args& args, ToolIo& io) {
  std::vector<std::string> files;
  Format format = Format::kText;
  RecordFilter filter;
  filter.sort = RecordFilter::Sort::kKhz;
  OutputOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const FilterArg taken = TakeSelectionOption(io, "now", args, &i, &filter, &options);
    if (taken == FilterArg::kError) return kExitTrouble;
    if (taken == FilterArg::kTaken) continue;
    const std::string& a = args[i];
    if (a == "--format") {
      const std::string v = i + 1 < args.size() ? args[++i] : "";
      if (v == "text") format = Format::kText;
      else if (v == "csv") format = Format::kCsv;
      else if (v == "json") format = Format::kJson;
      else {
        io.err << "frqdb now: --format '" << v << "': text, csv or json\n";
        return kExitTrouble;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      io.err << "frqdb now: unknown option '" << a << "'\n";
      return kExitTrouble;
    } else {
      files.push_back(a);
    }
  }
  // Done after the loop because a time option may stand anywhere among the arguments.
  if (!filter.atTime) filter.now = true;

  if (files.empty() && !InstallationDatabases(io, "now", options.installDir, &files))
    return kExitTrouble;
  Selection selection;
  if (!LoadSelection(io, "now", files, options.installDir, &filter, &selection)) return kExitTrouble;
  const std::vector<SelectedRecord>& records = selection.records;
  const Names& names = selection.names;
  const bool withKm = filter.near.has_value();
  // Built only after LoadSelection, which may still change the filter; day has to be 1 to 7 here.
  const std::string when = std::string(kDayShort[filter.day - 1]) + ' ' + MinuteText(filter.minute) + " UTC";
  if (format == Format::kText) {
    WriteText(records, names, withKm, options, when, io.out);
  } else if (format == Format::kCsv) {
    std::ostringstream csv;
    WriteListingCsv(records, names, withKm, csv);
    io.out << Encoded(csv.str(), options);
  } else {
    WriteJson(records, names, withKm, when, io.out);
  }
  return kExitOk;
}

}  // namespace zw::tool
