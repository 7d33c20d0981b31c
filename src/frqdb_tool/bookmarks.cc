/*
 * Folds selected records into bookmarks and builds their titles and notes. MergeBookmarks cleans
 * the texts of each record, files it in a map under frequency, station, modulation and group, and
 * collects its times, languages, countries and sites there. When all records are in, it joins the
 * times split at midnight and picks the filter width, since both depend on the whole entry. The
 * title functions then work on the finished bookmarks, and UniqueTitles depends on their order.
 */
#include "frqdb_tool/bookmarks.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "common/strings.h"
#include "common/cp1252.h"
#include "frqdb_tool/field_list.h"
#include "frqdb_tool/labels.h"

namespace zw::tool {

namespace {

std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// UTF-8 text with its control bytes as blanks, trimmed: no bookmark file
// takes a line break or a tab inside a name.
std::string Clean(std::string s) {
  // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative, and they would
  // be blanked as well.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return Trimmed(s);
}

template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return Clean(Cp1252ToUtf8(FieldView(field)));
}

// Keeps the order in which texts were first met, and drops empty ones so that joined lists have no
// gaps.
void AddOnce(std::vector<std::string>* list, const std::string& s) {
  if (!s.empty() && std::find(list->begin(), list->end(), s) == list->end()) list->push_back(s);
}

bool IsDrm(const FrqRecord& r) { return r.drmMarker == 8 || r.drmWord.get() != 0; }

struct Span {
  uint32_t start, end, days;
  bool operator<(const Span& o) const {
    return std::tie(start, end, days) < std::tie(o.start, o.end, o.days);
  }
  bool operator==(const Span& o) const = default;
};

// The parsers store a transmission across midnight as start..24:00 and
// 00:00..end with the same days; a bookmark shows it as one span again.
std::vector<Span> JoinedAtMidnight(std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end());
  spans.erase(std::unique(spans.begin(), spans.end()), spans.end());
  for (size_t i = 0; i < spans.size(); ++i) {
    // Only a span that ends at 24:00 and starts later than 00:00 looks for a partner, so a whole
    // day, 0 to 1440, stays as it is. For example, 1320..1440 and 0..120 with equal days become
    // 1320..120, shown as 2200-0200.
    if (spans[i].end != 1440 || spans[i].start == 0) continue;
    for (size_t j = 0; j < spans.size(); ++j) {
      if (spans[j].start == 0 && spans[j].end != 1440 && spans[j].end != 0 &&
          spans[j].days == spans[i].days) {
        spans[i].end = spans[j].end;
        spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(j));
        // Erasing an earlier element moves span i down one place; without this step the loop would
        // skip the span after it. As j < i, i is at least 1 here.
        if (j < i) --i;
        break;
      }
    }
  }
  // Joining changed some end times, which are part of the sort order.
  std::sort(spans.begin(), spans.end());
  return spans;
}

std::string SpanText(const Span& s) {
  std::string text = Hhmm(s.start) + "-" + Hhmm(s.end);
  // An empty day set and one with all seven bits set are both shown without days.
  if (s.days != 0 && s.days != 0x7F) {
    text += ' ';
    text += DaySetText(s.days);
  }
  return text;
}

}  // namespace

std::string Hhmm(uint32_t minute) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u%02u", minute / 60, minute % 60);
  return buf;
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (const std::string& p : parts) {
    // The separator waits until there is text, so empty parts at the front add none.
    if (!out.empty()) out += separator;
    out += p;
  }
  return out;
}

GroupBy GroupByName(const std::string& text) {
  if (text == "language") return GroupBy::kLanguage;
  if (text == "country") return GroupBy::kCountry;
  // Any other text, the empty one included, means the band.
  return GroupBy::kBand;
}

std::string ShortBandName(uint32_t frequencyHz) {
  const std::string name = BandOf(frequencyHz).name;
  // A name without " (" is kept whole, as find then returns npos.
  return name.substr(0, name.find(" ("));
}

// Medium-wave channels lie 10 kHz apart in the Americas (ITU region 2, the
// WMO regions 3 and 4) and 9 kHz apart elsewhere. A record without a region
// goes by its frequency: on the 10-kHz raster but not on the 9-kHz one.
uint32_t BandwidthHz(uint32_t frequencyHz, uint32_t wmoRegion, Modulation modulation) {
  const std::string band = ShortBandName(frequencyHz);
  if (band == "LW") return 9000;
  if (band == "MW") {
    bool americas = wmoRegion == 3 || wmoRegion == 4;
    // 1010 kHz divides by 10 but not by 9, so it gets 10 kHz; 1530 kHz divides by both and gets 9
    // kHz. Modulation plays no part on medium wave.
    if (wmoRegion == 0) americas = frequencyHz % 10000 == 0 && frequencyHz % 9000 != 0;
    return americas ? 10000 : 9000;
  }
  // Short-wave carriers lie 5 kHz apart: a 7 kHz filter keeps most of an AM
  // signal and little of its neighbours; a DRM signal fills its 10 kHz.
  if (frequencyHz > 1710000 && frequencyHz <= 30000000)
    return modulation == Modulation::kDrm ? 10000 : 7000;
  return modulation == Modulation::kDrm ? 10000 : 9000;
}

std::vector<Bookmark> MergeBookmarks(const std::vector<SelectedRecord>& records, GroupBy group,
                                     const Names& names) {
  using Key = std::tuple<uint32_t, std::string, Modulation, std::string>;
  struct Entry {
    Bookmark b;
    std::vector<Span> spans;
    uint32_t region = 0;
  };
  // The map's key order gives the result its order: frequency first, then station, modulation and
  // group. Grouped by language, a station with English and French records on one frequency gives
  // two bookmarks.
  std::map<Key, Entry> entries;
  for (const SelectedRecord& selected : records) {
    const FrqRecord& r = *selected.record;
    std::string station = FieldText(r.stationName);
    if (station.empty()) station = FieldText(r.callSign);
    if (station.empty()) station = KhzText(r.frequencyHz.get()) + " kHz";
    const Modulation modulation = IsDrm(r) ? Modulation::kDrm : Modulation::kAm;
    const std::string language = Clean(RecordLanguage(r, names));
    const std::string country = Clean(RecordCountry(r, names));
    const std::string band = ShortBandName(r.frequencyHz.get());
    std::string groupName = band;
    if (group == GroupBy::kLanguage) groupName = language.empty() ? "no language" : language;
    if (group == GroupBy::kCountry) groupName = country.empty() ? "no country" : country;

    Entry& e = entries[Key{r.frequencyHz.get(), station, modulation, groupName}];
    // An empty station marks an entry just created, because the fallbacks above always leave some
    // text in station.
    if (e.b.station.empty()) {
      e.b.frequencyHz = r.frequencyHz.get();
      e.b.station = station;
      e.b.modulation = modulation;
      e.b.band = band;
      e.b.group = groupName;
    }
    // The first record with a region decides for the entry; 0 counts as unknown.
    if (e.region == 0) e.region = r.region();
    e.spans.push_back(Span{r.startMinute(), r.endMinute(), r.daySet()});
    AddOnce(&e.b.languages, language);
    AddOnce(&e.b.countries, country);
    AddOnce(&e.b.sites, FieldText(r.siteName));
  }
  std::vector<Bookmark> out;
  out.reserve(entries.size());
  for (auto& [key, e] : entries) {
    for (const Span& s : JoinedAtMidnight(e.spans)) e.b.times.push_back(SpanText(s));
    e.b.bandwidthHz = BandwidthHz(e.b.frequencyHz, e.region, e.b.modulation);
    out.push_back(std::move(e.b));
  }
  return out;
}

std::string Shorten(const std::string& text, size_t maxChars) {
  if (Utf8Length(text) <= maxChars) return text;
  // Trimming removes a blank left at the cut: "Voice of the" at 9 characters is cut to "Voice "
  // and becomes "Voice...".
  return Trimmed(Utf8Prefix(text, maxChars > 3 ? maxChars - 3 : 0)) + "...";
}

std::string BookmarkTitle(const Bookmark& b, size_t maxChars) {
  std::string title = b.station;
  if (b.modulation == Modulation::kDrm) title += " DRM";
  if (!b.times.empty()) title.append(" ").append(Joined(b.times, " "));
  // Languages come last, so a cut for length takes them before the times and the station.
  if (!b.languages.empty()) title.append(" ").append(Joined(b.languages, "/"));
  return Shorten(title, maxChars);
}

std::string BookmarkNotes(const Bookmark& b) {
  std::vector<std::string> parts;
  if (b.modulation == Modulation::kDrm) parts.push_back("DRM");
  if (!b.times.empty()) parts.push_back(Joined(b.times, " ") + " UTC");
  // Empty lists add no part, so no stray commas appear.
  for (const auto* list : {&b.languages, &b.countries, &b.sites})
    if (!list->empty()) parts.push_back(Joined(*list, "/"));
  return Joined(parts, ", ");
}

std::vector<std::string> UniqueTitles(const std::vector<Bookmark>& bookmarks, size_t maxChars) {
  std::set<std::string> seen;
  std::vector<std::string> titles;
  titles.reserve(bookmarks.size());
  for (const Bookmark& b : bookmarks) {
    std::string title = BookmarkTitle(b, maxChars);
    if (seen.count(title)) {
      const std::string suffix = std::string(" ").append(KhzText(b.frequencyHz)).append(" kHz");
      // The title is built again with less room, so that the cut falls on the title and not on the
      // frequency: with maxChars 30 and a suffix of 9, the base gets 21.
      const std::string base = BookmarkTitle(b, maxChars > suffix.size() ? maxChars - suffix.size() : 0);
      title = base + suffix;
      for (int n = 2; seen.count(title); ++n) title = base + suffix + " #" + std::to_string(n);
    }
    // The final form is stored, so later titles are also checked against those that were given a
    // suffix.
    seen.insert(title);
    titles.push_back(title);
  }
  return titles;
}

}  // namespace zw::tool
