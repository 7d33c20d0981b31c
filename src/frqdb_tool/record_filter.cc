/*
 * Turns command-line options into a RecordFilter and picks the records that meet it. The work runs
 * in three steps that must keep their order: the callbacks of FilterOptions check each value alone
 * and store it, ResolveFilter checks the options against each other and turns names and "now" into
 * numbers, and SelectRecords puts each record through Matches. Matches looks at the resolved
 * fields, so a country, region or language that is still only text would not narrow anything. The
 * filter is shared by pointer between the first two steps and is read-only in the last.
 */
#include "frqdb_tool/record_filter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "common/strings.h"
#include "frqdb/record_fields.h"
#include "registry/converters.h"
#include "frqdb/run_time.h"
#include "common/cp1252.h"
#include "frqdb_tool/closest_names.h"
#include "frqdb_tool/days.h"
#include "frqdb_tool/labels.h"

namespace zw::tool {

namespace {

// A whole decimal number of at most 9 digits; false for anything else.
bool ReadCount(std::string_view s, int* out) {
  // Nine digits at most keep v within a 32-bit int, 999999999 being the largest, so the sum below
  // needs no overflow check.
  if (s.empty() || s.size() > 9) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *out = v;
  return true;
}

// A decimal number such as 9400, 1000.5, -33.85; false for anything else.
bool ReadNumber(std::string_view s, double* out) {
  if (s.empty() || s.size() > 30) return false;
  const std::string text(s);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The end pointer must reach the end of the text, which refuses trailing letters such as "9400x"
  // as well as a text with no number at all.
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  // strtod also reads "inf", "0x1p3" and leading blanks; only plain decimals here.
  for (char c : text)
    if (!(c >= '0' && c <= '9') && c != '.' && c != '-' && c != '+') return false;
  *out = v;
  return true;
}

// "HH:MM", 00:00 to 23:59.
bool ReadClock(std::string_view s, int* minute) {
  const size_t colon = s.find(':');
  int h = 0, m = 0;
  // One or two digits before the colon and exactly two after it: "8:30" gives 510, while "08:3"
  // and "24:00" are refused.
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || s.size() - colon != 3 ||
      !ReadCount(s.substr(0, colon), &h) || !ReadCount(s.substr(colon + 1), &m) || h > 23 || m > 59)
    return false;
  *minute = h * 60 + m;
  return true;
}

// "31m", "31 m", "MW": the band of that name; "SW" the whole shortwave range.
bool FindBand(std::string_view text, uint32_t* fromHz, uint32_t* toHz) {
  std::string want;
  // Blanks are dropped and letters lowered here and in the table's names below, so "31 M" and
  // "31m" meet in the same key.
  for (char c : AsciiLower(text))
    if (c != ' ') want += c;
  if (want == "sw") {
    *fromHz = 2300000;
    *toHz = 30000000;
    return true;
  }
  int count = 0;
  const Band* bands = Bands(&count);
  for (int i = 0; i < count; ++i) {
    const std::string_view name = bands[i].name;
    // A band's short name is what stands before " (".
    const size_t paren = name.find(" (");
    if (paren == std::string_view::npos) continue;  // the gaps between bands
    std::string key;
    for (char c : AsciiLower(name.substr(0, paren)))
      if (c != ' ') key += c;
    if (key == want) {
      *fromHz = bands[i].fromHz;
      *toHz = bands[i].toHz;
      return true;
    }
  }
  return false;
}

std::string BandNames() {
  std::string names;
  int count = 0;
  const Band* bands = Bands(&count);
  for (int i = 0; i < count; ++i) {
    const std::string_view name = bands[i].name;
    const size_t paren = name.find(" (");
    if (paren != std::string_view::npos) names += std::string(name.substr(0, paren)) + ", ";
  }
  return names + "SW";
}

// WMO region names, lower case, as WmoRegionName gives them.
int FindRegion(const std::string& text) {
  // Region 0 is a real answer, so a text that names no region gives -1 and callers test for >= 0.
  for (int n = 0; n <= 7; ++n)
    if (AsciiLower(WmoRegionName(n)) == AsciiLower(text)) return n;
  return -1;
}

std::vector<std::string> RegionNames() {
  std::vector<std::string> v;
  for (int n = 0; n <= 7; ++n) v.push_back(WmoRegionName(n));
  return v;
}

std::vector<std::string> CountryCandidates(const Names& names) { return names.CountryNames(); }

}  // namespace

// On success *day is 0 when the text names no day, which ResolveFilter later fills with today;
// otherwise it is 1 for Sunday to 7 for Saturday. "Sat 08:30" gives day 7 and minute 510. After a
// refusal *day may already have been changed, so it must not be used.
bool ReadDayTime(const std::string& text, int* day, int* minute, std::string* why) {
  std::string_view clock = text;
  *day = 0;
  if (const size_t blank = text.find(' '); blank != std::string::npos) {
    *day = DayFromName(text.substr(0, blank));
    if (*day == 0) {
      *why = "the day is one of Mon Tue Wed Thu Fri Sat Sun";
      return false;
    }
    // Just one blank is removed; with two, the clock text starts with a blank, its colon sits at
    // index 3 and ReadClock refuses it.
    clock.remove_prefix(blank + 1);
  }
  if (!ReadClock(clock, minute)) {
    *why = "not a time \"[DAY ]HH:MM\" (UTC, 00:00 to 23:59)";
    return false;
  }
  return true;
}

// The callbacks keep the pointer f, so the filter must outlive the returned table. Options may
// come in any order, so a callback judges its own value only; what depends on another option waits
// for ResolveFilter.
std::vector<CommandLineOption> FilterOptions(RecordFilter* f) {
  // Each takes its value into f; a refusal names the option and the value.
  using Take = std::function<bool(const std::string& v, std::string* why)>;
  // Wraps a Take so that its short reason becomes a full message: "x" for khz gives "--khz 'x':
  // not a range FROM-TO ...". The Take is copied into the callback, but name is kept as a pointer
  // and must stay valid, as a string literal does.
  auto valued = [](const char* name, const char* valueName, const char* help, Take take) {
    return CommandLineOption{name, 0, valueName, help, [name, take](const std::string& v, std::string* err) {
                               std::string why;
                               if (take(v, &why)) return true;
                               *err = std::string("--") + name + " '" + v + "': " + why;
                               return false;
                             }};
  };
  // Stores a text unchecked, for ResolveFilter to look up. An empty one is refused because an
  // empty field there means that the option was not given.
  auto text = [](std::string* target, const char* what) {
    return [target, what](const std::string& v, std::string* why) {
      if (v.empty()) *why = std::string("an empty ") + what;
      else *target = v;
      return !v.empty();
    };
  };
  return {
      valued("at", "\"[DAY ]HH:MM\"", "on the air at that time, UTC; DAY Mon..Sun, else today",
             [f](const std::string& v, std::string* why) {
               f->atText = v;
               // The assignment also serves as the result, so atTime is true only when the text
               // was read.
               return f->atTime = ReadDayTime(v, &f->day, &f->minute, why);
             }),
      {"now", 0, nullptr, "on the air at the run's time (SOURCE_DATE_EPOCH when set)",
       [f](const std::string&, std::string*) { return f->now = true; }},
      valued("khz", "FROM-TO", "frequencies from FROM to TO kHz, both included",
             [f](const std::string& v, std::string* why) {
               // The search starts at the second character, so a leading minus counts as a sign:
               // "-5-10" is read as -5 to 10 and then refused for being below zero.
               const size_t dash = v.find('-', 1);
               double from = 0, to = 0;
               // The upper limit is the largest frequency in kHz that still fits 32 bits when
               // counted in Hz.
               if (dash == std::string::npos || !ReadNumber(v.substr(0, dash), &from) ||
                   !ReadNumber(v.substr(dash + 1), &to) || from < 0 || to < from || to > 4294967.295) {
                 *why = "not a range FROM-TO in kHz, such as 9400-9900";
                 return false;
               }
               // Each range narrows the one already held, so --khz and --band together keep their
               // overlap; if they have none, fromHz ends above toHz and no record matches.
               // Rounding matters because 9399.999 has no exact binary form: it must become
               // 9399999 Hz, not one less.
               f->fromHz = std::max(f->fromHz, static_cast<uint32_t>(std::llround(from * 1000)));
               f->toHz = std::min(f->toHz, static_cast<uint32_t>(std::llround(to * 1000)));
               return true;
             }),
      valued("band", "NAME", "a band as stats names it: LW, MW, 120m .. 11m, \"31 m\", SW",
             [f](const std::string& v, std::string* why) {
               uint32_t from = 0, to = 0;
               if (!FindBand(v, &from, &to)) {
                 *why = "no such band (" + BandNames() + ")";
                 return false;
               }
               // Narrows like --khz, so "--band SW" after "--khz 1000-9900" leaves 2300 to 9900
               // kHz.
               f->fromHz = std::max(f->fromHz, from);
               f->toHz = std::min(f->toHz, to);
               return true;
             }),
      valued("language", "TEXT", "the record's language, by name (Farsi or Persian)\nor list code",
             text(&f->languageText, "language")),
      valued("country", "NAME|NUMBER", "by the country list's name or code, or by number",
             text(&f->countryText, "country")),
      valued("region", "N|NAME", "WMO region N (0 none, 1 Africa .. 7 Antarctica)\nor its name",
             text(&f->regionText, "region")),
      valued("station", "TEXT", "station names or call signs that hold TEXT", text(&f->stationText, "station")),
      valued("min-kw", "N", "transmitters of at least N kW", [f](const std::string& v, std::string* why) {
        double kw = 0;
        if (!ReadNumber(v, &kw) || kw < 0) {
          *why = "not a power in kW, such as 100 or 0.5";
          return false;
        }
        f->minKw = kw;
        return true;
      }),
      valued("near", "LAT,LON",
             "the listener's place (degrees, north and east\npositive): adds each transmitter's distance in km",
             [f](const std::string& v, std::string* why) {
               const size_t comma = v.find(',');
               GeoPoint p;
               if (comma == std::string::npos || !ReadNumber(v.substr(0, comma), &p.latitude) ||
                   !ReadNumber(v.substr(comma + 1), &p.longitude) || std::fabs(p.latitude) > 90 ||
                   std::fabs(p.longitude) > 180) {
                 *why = "not LAT,LON in degrees, north and east positive, such as 51.5,-0.12";
                 return false;
               }
               f->near = p;
               return true;
             }),
      valued("within", "KM", "with --near: only transmitters at most KM away",
             [f](const std::string& v, std::string* why) {
               double km = 0;
               if (!ReadNumber(v, &km) || km < 0) {
                 *why = "not a distance in km";
                 return false;
               }
               f->withinKm = km;
               return true;
             }),
      valued("sort", "khz|km", "by frequency, or by distance (nearest first)",
             [f](const std::string& v, std::string* why) {
               if (v == "khz") f->sort = RecordFilter::Sort::kKhz;
               else if (v == "km") f->sort = RecordFilter::Sort::kKm;
               else *why = "sort by khz or km";
               return v == "khz" || v == "km";
             }),
  };
}

bool ResolveFilter(Env& env, const Names& names, const std::vector<const DbFile*>& files,
                   RecordFilter* f, std::string* err) {
  // Matches and SelectRecords read *f->near without a test of their own when a distance limit is
  // set, so this check has to come first.
  if (f->withinKm && !f->near) {
    *err = "--within needs --near LAT,LON";
    return false;
  }
  if (f->sort == RecordFilter::Sort::kKm && !f->near) {
    *err = "--sort km needs --near LAT,LON";
    return false;
  }
  // This has to stand before the next block, which sets atTime for --now too. For the same reason
  // a filter with --now goes through this function once only.
  if (f->now && f->atTime) {
    *err = "--now and --at: give one";
    return false;
  }
  // The run's time is needed for --now and for a time without a day. A time such as "08:30" keeps
  // its minute and takes only today's day, while --now takes both: at 18:24:49 UTC, 66289 seconds
  // into the day, the minute is 1104.
  if (f->now || (f->atTime && f->day == 0)) {
    RunTime rt;
    if (!CurrentRunTime(env, &rt, err)) return false;
    f->day = DayOfMoment(rt.now);
    if (f->now) f->minute = static_cast<int>(rt.now % 86400 / 60);
    f->atTime = true;
  }
  if (!f->countryText.empty()) {
    int number = 0;
    // Digits are tried first, so a number works without a country list and is not checked against
    // one. FindCountry's 0 is taken as no match.
    if (ReadCount(f->countryText, &number)) {
      f->country = static_cast<uint32_t>(number);
    } else if (const uint32_t n = names.FindCountry(f->countryText); n != 0) {
      f->country = n;
    } else {
      *err = "--country '" + f->countryText + "': " +
             (names.HasCountries() ? "no such country in the country list" +
                                         DidYouMean(f->countryText, CountryCandidates(names))
                                   : "no country list to find the name in; give the number");
      return false;
    }
  }
  if (!f->regionText.empty()) {
    int n = 0;
    // A number above 7 falls through to the name search and, matching no name, ends in the error.
    if (ReadCount(f->regionText, &n) && n <= 7) {
      f->region = n;
    } else if (const int named = FindRegion(f->regionText); named >= 0) {
      f->region = named;
    } else {
      *err = "--region '" + f->regionText + "': a WMO region is 0 to 7 or its name (0 " +
             WmoRegionName(0) + ", 1 Africa, 2 Asia, 3 South America, 4 North and Central America, "
             "5 South-West Pacific, 6 Europe, 7 Antarctica)" + DidYouMean(f->regionText, RegionNames());
      return false;
    }
  }
  if (!f->languageText.empty()) {
    LanguageWant want;
    // The answer goes into a local first, so f->language stays unset on failure; the message is
    // left to ResolveLanguage.
    if (!ResolveLanguage(f->languageText, names, files, &want, err)) return false;
    f->language = std::move(want);
  }
  if (!f->stationText.empty()) {
    std::vector<std::string> stations;
    bool found = false;
    // Refuses a station text that no record in the files holds, using the same test as Matches.
    // Passing here does not promise a result, since other conditions may still exclude those
    // records. Distinct names are gathered for the suggestion only until the first hit.
    for (const DbFile* db : files) {
      for (const FrqRecord& r : db->records) {
        if (StationHolds(r, f->stationText)) found = true;
        const std::string name = Cp1252ToUtf8(FieldView(r.stationName));
        if (!found && std::find(stations.begin(), stations.end(), name) == stations.end())
          stations.push_back(name);
      }
    }
    if (!found) {
      *err = "--station '" + f->stationText + "': no station name or call sign holds it" +
             DidYouMean(f->stationText, stations);
      return false;
    }
  }
  return true;
}

// The record's own source tag decides the scale and the file's tag is the fallback; a scale of 0
// means that neither gives one. A stored power of 0 counts as unknown, not as zero kW. At 10
// counts per kW a stored 65535 gives 6553.5 kW. When atTop is given it is set even if there is no
// result.
std::optional<double> RecordKw(const FrqRecord& r, uint32_t fileTag, bool* atTop) {
  int scale = PowerCountsPerKw(r.sourceTag.get());
  if (scale == 0) scale = PowerCountsPerKw(fileTag);
  if (atTop) *atTop = r.power.get() == 0xFFFF;
  if (scale == 0 || r.power.get() == 0) return std::nullopt;
  return static_cast<double>(r.power.get()) / scale;
}

// The stored texts are converted first because the wanted text is compared as UTF-8. An empty text
// would be found in every record, so Matches asks only when one was given.
bool StationHolds(const FrqRecord& r, std::string_view text) {
  const std::string want = AsciiLower(text);
  return AsciiLower(Cp1252ToUtf8(FieldView(r.stationName))).find(want) != std::string::npos ||
         AsciiLower(Cp1252ToUtf8(FieldView(r.callSign))).find(want) != std::string::npos;
}

// Expects day 1 (Sunday) to 7 (Saturday) and minute 0 to 1439. The end is exclusive: 08:00-09:00
// is on at 08:59 and off at 09:00.
bool OnAirAt(const FrqRecord& r, int day, int minute) {
  const int start = static_cast<int>(r.startMinute());
  const int end = static_cast<int>(r.endMinute());
  // Seven day bits start at bit 22 of the schedule; with none set the record counts as daily.
  const bool everyDay = (r.schedule.get() >> 22 & 0x7F) == 0;
  auto on = [&](int d) { return everyDay || OnDay(r, d); };
  // Equal times mean no airtime; a whole day has to be stored as 0 to 1440.
  if (start == end) return false;
  if (start < end) return minute >= start && minute < end && on(day);
  // Past midnight: the evening part on its day, the morning part on the next.
  const int dayBefore = day == 1 ? 7 : day - 1;
  // For Saturday 23:00-01:00, Sunday 00:30 is on, since minute 30 is before 60 and the day before
  // day 1 is 7; Saturday 00:30 is off unless Friday is set as well.
  return (minute >= start && on(day)) || (minute < end && on(dayBefore));
}

// Great-circle distance by the haversine formula, on a sphere. Points on both sides of the 180th
// meridian need no special case: from 179 to -179 the difference is -358 degrees, and the squared
// sine of its half equals that of 1 degree.
double DistanceKm(GeoPoint a, GeoPoint b) {
  constexpr double kEarthRadiusKm = 6371.0088;
  constexpr double kRad = 3.14159265358979323846 / 180;
  const double dLat = (b.latitude - a.latitude) * kRad;
  const double dLon = (b.longitude - a.longitude) * kRad;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(a.latitude * kRad) * std::cos(b.latitude * kRad) *
                       std::sin(dLon / 2) * std::sin(dLon / 2);
  // For points nearly opposite each other rounding can push the root just above 1, where asin
  // would give NaN; the cap prevents that.
  return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}

std::optional<GeoPoint> RecordPosition(const FrqRecord& r) {
  if (!HasPosition(r)) return std::nullopt;
  // The record keeps north negative.
  return GeoPoint{-r.latitudeMin.get() / 60.0, r.longitudeMin.get() / 60.0};
}

// All conditions must hold, and one that was not given lets the record pass. The filter must have
// been through ResolveFilter.
bool Matches(const RecordFilter& f, const FrqRecord& r, uint32_t fileTag, const Names& names) {
  const uint32_t hz = r.frequencyHz.get();
  if (hz < f.fromHz || hz > f.toHz) return false;
  if (f.atTime && !OnAirAt(r, f.day, f.minute)) return false;
  if (f.region && static_cast<int>(r.region()) != *f.region) return false;
  if (f.country && r.countryNumber() != *f.country) return false;
  if (f.language && !LanguageMatches(*f.language, r, names)) return false;
  if (!f.stationText.empty() && !StationHolds(r, f.stationText)) return false;
  if (f.minKw) {
    // A power at the top of the field may be any larger one: it stays in.
    bool atTop = false;
    const std::optional<double> kw = RecordKw(r, fileTag, &atTop);
    // A record of unknown power fails any --min-kw, even 0. With --min-kw 10000, one that reads
    // 6553.5 kW at the top of the field stays.
    if (!kw || (*kw < *f.minKw && !atTop)) return false;
  }
  if (f.withinKm) {
    const std::optional<GeoPoint> at = RecordPosition(r);
    // A record without a position cannot be shown to be near enough, so it is left out.
    if (!at || DistanceKm(*f.near, *at) > *f.withinKm) return false;
  }
  return true;
}

// The results point into the files' record vectors, so the files must outlive them and their
// vectors must not change meanwhile.
std::vector<SelectedRecord> SelectRecords(const std::vector<const DbFile*>& files,
                                          const RecordFilter& f, const Names& names) {
  std::vector<SelectedRecord> out;
  for (const DbFile* db : files) {
    for (size_t i = 0; i < db->records.size(); ++i) {
      const FrqRecord& r = db->records[i];
      if (!Matches(f, r, db->header.sourceTag.get(), names)) continue;
      // The number i + 1 counts from 1 within the record's own file, and sorting does not alter
      // it.
      SelectedRecord s{&r, db->header.sourceTag.get(), i + 1, std::nullopt};
      // The distance is worked out whenever a place is given, with or without --within; a record
      // without a position is kept with none.
      if (f.near)
        if (const std::optional<GeoPoint> at = RecordPosition(r)) s.km = DistanceKm(*f.near, *at);
      out.push_back(s);
    }
  }
  if (f.sort == RecordFilter::Sort::kKhz) {
    // The stable sort keeps records of equal frequency in the order of the files and of the
    // records in them.
    std::stable_sort(out.begin(), out.end(), [](const SelectedRecord& a, const SelectedRecord& b) {
      return a.record->frequencyHz.get() < b.record->frequencyHz.get();
    });
  } else if (f.sort == RecordFilter::Sort::kKm) {
    // Unplaced records last.
    std::stable_sort(out.begin(), out.end(), [](const SelectedRecord& a, const SelectedRecord& b) {
      // Exactly one distance missing decides by presence; when both are missing the next line
      // returns false both ways, so the two count as equal and keep their order, as sorting
      // requires.
      if (a.km.has_value() != b.km.has_value()) return a.km.has_value();
      return a.km && *a.km < *b.km;
    });
  }
  return out;
}

}  // namespace zw::tool
