// KiwiSDR's DX labels as CSV, as its admin page's import reads them: one line
// per label, ending in LF (the last one too), fields split at ';' except
// inside double quotes. The first line may be the legend, which the import
// skips because its first field starts with "Freq":
//
//   Freq kHz;"Mode";"Ident";"Notes";"Extension";"Type";PB low;PB high;Offset;"DOW";Begin;End
//   9410;"AM";"BBC World Service";"English, United Kingdom, Woofferton";;;-3500;3500;;"MTWTF__";1800;1900
//
// Numbers are bare; the frequency in kHz, the passband's edges in Hz from the
// carrier (both 0 or empty: the mode's own), Begin and End as HHMM UTC (0 and
// 2400: all day; Begin after End: across midnight, DOW naming the days of the
// start). Texts are quoted; the import URL-decodes Ident, Notes and
// Extension, so a '%' or a '"' in them is written %25 or %22. DOW is seven
// letters from Monday with '_' for a day off, or empty for every day (a
// quoted empty text is refused). Mode is a KiwiSDR mode name: AM or DRM.
//
// KiwiSDR keeps one time span and one set of days per label, so each record
// is a label of its own; a label greys out when its record is off the air.
#include "frqdb/record_fields.h"
#include "frqdb_tool/bookmarks.h"
#include "frqdb_tool/field_list.h"

namespace zw::tool {

namespace {

// A text field of the import that URL-decodes it.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '%') out += "%25";
    else if (c == '"') out += "%22";
    else out += c;
  }
  return out + '"';
}

// KiwiSDR's days run from Monday; the record's day 1 is Sunday.
std::string KiwiDays(const FrqRecord& r) {
  const uint32_t days = r.daySet();
  if (days == 0 || days == 0x7F) return "";
  static const char kLetters[] = "MTWTFSS";
  std::string s;
  for (int i = 0; i < 7; ++i) s += OnDay(r, i == 6 ? 1 : i + 2) ? kLetters[i] : '_';
  return '"' + s + '"';
}

}  // namespace

bool WriteKiwiSdrExport(const ExportInput& in, std::ostream& out, std::string* /*err*/) {
  out << "Freq kHz;\"Mode\";\"Ident\";\"Notes\";\"Extension\";\"Type\";PB low;PB high;Offset;"
         "\"DOW\";Begin;End\n";
  for (const SelectedRecord& s : in.records) {
    // The record as a bookmark of its own: its station, modulation, filter
    // width, language, country and site as the other receiver files have them.
    const std::vector<Bookmark> one = MergeBookmarks({s}, GroupBy::kBand, in.names);
    const Bookmark& b = one.front();
    const FrqRecord& r = *s.record;
    std::vector<std::string> notes = b.languages;
    notes.insert(notes.end(), b.countries.begin(), b.countries.end());
    notes.insert(notes.end(), b.sites.begin(), b.sites.end());
    const int halfWidth = static_cast<int>(b.bandwidthHz / 2);
    out << KhzText(b.frequencyHz) << ';' << (b.modulation == Modulation::kDrm ? "\"DRM\"" : "\"AM\"")
        << ';' << Quoted(b.station) << ';' << Quoted(Joined(notes, ", ")) << ";;;" << -halfWidth
        << ';' << halfWidth << ";;" << KiwiDays(r) << ';' << Hhmm(r.startMinute()) << ';'
        << Hhmm(r.endMinute()) << '\n';
  }
  return true;
}

}  // namespace zw::tool
