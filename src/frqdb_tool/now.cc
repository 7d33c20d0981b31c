// frqdb now [FILE...] [time] [filters] [--tz ZONE|--local] [--wide]
// [--format text|csv|json]: what a listener can hear, one line per
// broadcast (the two records of one across midnight are one line). Without
// FILE the installation's two databases. The time is one of:
//
//   --at "[DAY ]HH:MM" / --now (the default)  on the air then, by frequency,
//                                              with the minutes left
//   --from [DAY ]HH:MM --to HH:MM             on the air at any time in the
//                                              window, by start
//   --soon MINUTES [--at ...]                 starting within, by start
//   --station TEXT alone                      that station's whole week, by time
//
// With --tz or --local the times typed are local and local times stand
// beside UTC. Text lines fit the terminal (80 columns without one):
//
//   Sat 08:00 UTC: 61 broadcasts on the air
//        kHz UTC         days  station                 language country      site   kW left
//       6005 04:00-09:00 daily Deutsche Welle          German   Germany      Nauen 500 1:00
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>

#include "common/cp1252.h"
#include "common/strings.h"
#include "frqdb/record_fields.h"
#include "frqdb/run_time.h"
#include "frqdb_tool/broadcasts.h"
#include "frqdb_tool/command_table.h"
#include "frqdb_tool/days.h"
#include "frqdb_tool/listing.h"
#include "frqdb_tool/quoting.h"
#include "frqdb_tool/database_note.h"
#include "frqdb_tool/text_table.h"
#include "frqdb_tool/time_zone.h"
#include "registry/converters.h"

namespace zw::tool {

namespace {

enum class Mode { kMoment, kWindow, kSoon, kSchedule };

constexpr int kDefaultWidth = 80;

// The zone the times are shown and typed in: UTC, an IANA zone, or the
// system's own.
struct Zone {
  std::string name;  // "" for UTC
  std::function<ZoneTime(int64_t)> at;
  std::function<int64_t(int64_t)> fromLocal;
  bool shown() const { return !name.empty(); }
};

std::string Hm(int minute) {
  minute = ((minute % 1440) + 1440) % 1440;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minute / 60, minute % 60);
  return buf;
}

// 00:00-24:00 as stored; an end past midnight as the clock reads it.
std::string UtcSpan(const Broadcast& b) {
  return Hm(b.start) + "-" + (b.end == 1440 ? std::string("24:00") : Hm(b.end));
}

std::string Duration(int minutes) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", minutes / 60, minutes % 60);
  return buf;
}

// Where it helps, the call sign before the station's name: when the name
// does not already hold it, nor is it the name's initials ("3AW Melbourne",
// "WCBS New York", "WYFR Family Radio"; not "BBC BBC World Service", not
// "VOR Voice of Russia").
std::string StationShown(const FrqRecord& r) {
  const std::string name = Cp1252ToUtf8(FieldView(r.stationName));
  std::string call = Cp1252ToUtf8(FieldView(r.callSign));
  while (!call.empty() && call.back() == ' ') call.pop_back();
  if (call.empty()) return name;
  if (name.empty()) return call;
  const std::string lowerName = AsciiLower(name), lowerCall = AsciiLower(call);
  if (lowerName.find(lowerCall) != std::string::npos) return name;
  // A list's identifier may be mostly the broadcaster's short code ("DWK",
  // "RMY"); a call sign has a digit or four letters or more.
  const ProgramTraits* program = ProgramOfTag(r.sourceTag.get());
  if (program != nullptr && program->identifierIsShortCode && call.size() <= 3 &&
      call.find_first_of("0123456789") == std::string::npos)
    return name;
  std::string initials;
  bool wordStart = true;
  for (char c : lowerName) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (letter && wordStart) initials += c;
    wordStart = !letter;
  }
  // The call sign's letters in the initials' order: VOR in "voice of russia".
  size_t at = 0;
  for (char c : lowerCall)
    if (at < initials.size() && initials.find(c, at) != std::string::npos) at = initials.find(c, at) + 1;
    else return call + " " + name;
  return name;
}

// The power for the eye: whole kW from 100 kW up (cut, so that "≥ 655" of a
// power at the field's top stays true), decimals below.
std::string PowerShown(const SelectedRecord& s) {
  if (s.record->power.get() == 0) return {};
  std::string kw = PowerKwText(s);
  if (kw.empty()) return {};
  if (const size_t dot = kw.find('.'); dot != std::string::npos && dot >= 3) kw.resize(dot);
  return s.record->power.get() == 0xFFFF ? "\xE2\x89\xA5 " + kw : kw;  // "≥ 655"
}

// Always on the air: no end to count down to.
bool AlwaysOn(const Broadcast& b) { return b.start == 0 && b.end == 1440 && DaySetText(b.days) == "daily"; }

std::string Utf8ToStored(const std::string& utf8) {
  std::string out;
  for (size_t at = 0; at < utf8.size();) out += ToCp1252(NextUtf8OrCp1252(utf8, &at));
  return out;
}

// One line of the answer: a broadcast and the span of it that answers.
struct Showing {
  Broadcast b;
  int spanStart = 0, spanEnd = 0;  // minutes of the week (from Sunday 00:00 UTC)
};

// A time typed as "[DAY ]HH:MM" in the zone (the options' rows have read
// it): the moment it names in the week of the reference moment (the day of
// the reference without DAY).
bool TypedMoment(const std::string& text, const Zone& zone, int64_t reference, int64_t* out) {
  int day = 0, minute = 0;
  std::string why;
  if (!ReadDayTime(text, &day, &minute, &why)) return false;
  const int64_t localRef = reference + zone.at(reference).offsetSeconds;
  const int64_t dayStart = localRef - ((localRef % 86400) + 86400) % 86400;
  int64_t local = dayStart + minute * 60;
  if (day != 0) local += ((day - DayOfMoment(localRef) + 7) % 7) * 86400;
  *out = zone.fromLocal(local);
  return true;
}

// "Sat 08:00 UTC", and the local time beside it.
std::string Clock(int64_t moment, const char* zoneText) {
  return std::string(DayShortName(DayOfMoment(moment))) + " " + Hm(WeekMinute(moment) % 1440) + " " + zoneText;
}

// A moment (from == to), or a window from it to its end ("Mon 18:00-23:00
// UTC" within a day).
std::string Span(int64_t from, int64_t to, const std::string& zoneText) {
  std::string text = Clock(from, zoneText.c_str());
  if (to == from) return text;
  if (DayOfMoment(to) == DayOfMoment(from)) return text.substr(0, 9) + "-" + Hm(WeekMinute(to) % 1440) + " " + zoneText;
  return text + " to " + Clock(to, zoneText.c_str());
}

// The moment or window in UTC, and in the zone beside it.
std::string When(int64_t moment, int64_t end, const Zone& zone) {
  std::string text = Span(moment, end, "UTC");
  if (zone.shown()) {
    const ZoneTime z = zone.at(moment);
    const int64_t localEnd = end == moment ? moment + z.offsetSeconds : end + zone.at(end).offsetSeconds;
    text += ", " + Span(moment + z.offsetSeconds, localEnd, z.abbreviation) +
            (z.abbreviation == zone.name ? "" : " (" + zone.name + ")");
  }
  return text;
}

// The columns a filter makes the same on every line are left out of the text.
struct Leave {
  bool language = false, country = false;
};

void WriteText(const std::vector<Showing>& shown, Mode mode, const Selection& selection,
               const Zone& zone, int64_t moment, int width, bool withKm, Leave leave,
               const std::string& title, std::ostream& out) {
  out << title << '\n';
  if (shown.empty()) return;
  const int64_t weekStart = moment - static_cast<int64_t>(WeekMinute(moment)) * 60 - moment % 60;
  std::vector<TableColumn> columns = {
      {.title = "kHz", .right = true},
      {.title = "UTC"},
  };
  if (zone.shown()) columns.push_back({.title = zone.at(moment).abbreviation});
  const std::vector<TableColumn> named = {
      {.title = "days"},
      {.title = "station", .flexible = true, .minWidth = 14, .weight = 16},
      {.title = "language", .flexible = true, .minWidth = 8, .weight = 8, .dropOrder = 3},
      {.title = "country", .flexible = true, .minWidth = 7, .weight = 10, .dropOrder = 2},
      {.title = "site", .flexible = true, .minWidth = 8, .weight = 10, .dropOrder = 1},
      {.title = "kW", .right = true},
  };
  for (const TableColumn& c : named)
    if (!(c.title == "language" && leave.language) && !(c.title == "country" && leave.country))
      columns.push_back(c);
  if (withKm) columns.push_back({.title = "km", .right = true});
  if (mode == Mode::kMoment) columns.push_back({.title = "left", .right = true});
  if (mode == Mode::kSoon) columns.push_back({.title = "in", .right = true});

  std::vector<TableRow> rows;
  for (const Showing& s : shown) {
    const FrqRecord& r = *s.b.record.record;
    TableRow row;
    row.push_back({KhzText(r.frequencyHz.get()), ""});
    row.push_back({UtcSpan(s.b), ""});
    if (zone.shown()) {
      // What is on all day, every day, is so in any zone.
      const int from = AlwaysOn(s.b) ? 0 : s.b.start + zone.at(weekStart + s.spanStart * 60LL).offsetSeconds / 60;
      const int to = AlwaysOn(s.b) ? 1440 : s.b.end + zone.at(weekStart + s.spanEnd * 60LL).offsetSeconds / 60;
      row.push_back({Hm(from) + "-" + (to == 1440 ? std::string("24:00") : Hm(to)), ""});
    }
    row.push_back({DaySetText(s.b.days), ""});
    row.push_back({StationShown(r), ""});
    if (!leave.language) row.push_back({RecordLanguage(r, selection.names), ""});
    if (!leave.country)
      row.push_back({RecordCountry(r, selection.names), selection.names.CountryCode(r.countryNumber())});
    row.push_back({Cp1252ToUtf8(FieldView(r.siteName)), ""});
    row.push_back({PowerShown(s.b.record), ""});
    if (withKm) {
      char km[16] = "";
      if (s.b.record.km) std::snprintf(km, sizeof km, "%.0f", *s.b.record.km);
      row.push_back({km, ""});
    }
    const int at = WeekMinute(moment);
    if (mode == Mode::kMoment) row.push_back({AlwaysOn(s.b) ? "" : Duration(s.spanEnd - at), ""});
    if (mode == Mode::kSoon) row.push_back({Duration(s.spanStart - at), ""});
    rows.push_back(std::move(row));
  }
  for (const std::string& line : LayOutTable(columns, rows, width)) out << line << '\n';
}

// The listing's fields of each line, with the joined end, the minutes that
// answer and the local times.
FieldList ShownFields(const Showing& s, Mode mode, const Names& names, const Zone& zone,
                      int64_t moment, bool withKm) {
  FieldList f = ListingFields(s.b.record, names, withKm);
  for (Field& field : f)
    if (field.name == "end") field.value = s.b.end == 1440 ? "24:00" : Hm(s.b.end);
  const int at = WeekMinute(moment);
  if (mode == Mode::kMoment)
    f.push_back(Field{"minutesLeft", AlwaysOn(s.b) ? "" : std::to_string(s.spanEnd - at), Field::kNumber, ""});
  if (mode == Mode::kSoon) f.push_back(Field{"startsInMinutes", std::to_string(s.spanStart - at), Field::kNumber, ""});
  if (zone.shown()) {
    const int64_t weekStart = moment - static_cast<int64_t>(at) * 60 - moment % 60;
    const int from = AlwaysOn(s.b) ? 0 : s.b.start + zone.at(weekStart + s.spanStart * 60LL).offsetSeconds / 60;
    const int to = AlwaysOn(s.b) ? 1440 : s.b.end + zone.at(weekStart + s.spanEnd * 60LL).offsetSeconds / 60;
    f.push_back(Field{"localStart", Hm(from), Field::kWord, ""});
    f.push_back(Field{"localEnd", to == 1440 ? std::string("24:00") : Hm(to), Field::kWord, ""});
  }
  return f;
}

void WriteCsv(const std::vector<Showing>& shown, Mode mode, const Names& names, const Zone& zone,
              int64_t moment, bool withKm, std::ostream& out) {
  static const FrqRecord kEmpty;
  Showing none;
  none.b.record.record = &kEmpty;
  const FieldList columns = ShownFields(none, mode, names, zone, moment, withKm);
  for (size_t i = 0; i < columns.size(); ++i) out << (i ? "," : "") << columns[i].name;
  out << '\n';
  for (const Showing& s : shown) {
    const FieldList f = ShownFields(s, mode, names, zone, moment, withKm);
    for (size_t i = 0; i < f.size(); ++i) out << (i ? "," : "") << CsvCell(f[i].value);
    out << '\n';
  }
}

void WriteJson(const std::vector<Showing>& shown, Mode mode, const Names& names, const Zone& zone,
               int64_t moment, bool withKm, const std::string& when, std::ostream& out) {
  out << "{\n  \"at\": " << JsonQuoteUtf8(when) << ",\n  \"records\": [";
  for (size_t i = 0; i < shown.size(); ++i) {
    const FieldList f = ShownFields(shown[i], mode, names, zone, moment, withKm);
    out << (i ? ",\n    {" : "\n    {");
    for (size_t k = 0; k < f.size(); ++k) {
      out << (k ? ", " : "") << JsonQuote(f[k].name) << ": ";
      if (f[k].kind != Field::kNumber) out << JsonQuote(f[k].value);
      else out << (f[k].value.empty() ? "null" : f[k].value);
    }
    out << "}";
  }
  out << (shown.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

bool MakeZone(Env& env, const std::string& zoneName, bool local, Zone* zone, std::string* err) {
  if (!zoneName.empty()) {
    auto tz = std::make_shared<TimeZone>();
    if (!LoadTimeZone(env, zoneName, tz.get(), err)) return false;
    zone->name = zoneName;
    zone->at = [tz](int64_t t) { return tz->At(t); };
    zone->fromLocal = [tz](int64_t t) { return tz->FromLocal(t); };
    return true;
  }
  if (local) {
    int offset = 0;
    std::string name;
    if (!env.LocalOffset(env.NowSeconds(), &offset, &name)) {
      *err = "--local: the system does not tell its time zone; name one with --tz ZONE";
      return false;
    }
    zone->name = name.empty() ? "local" : name;
    Env* e = &env;
    zone->at = [e](int64_t t) {
      ZoneTime z;
      if (!e->LocalOffset(t, &z.offsetSeconds, &z.abbreviation)) z = ZoneTime{0, "UTC"};
      return z;
    };
    zone->fromLocal = [e](int64_t local) {
      int before = 0, after = 0;
      std::string name;
      e->LocalOffset(local, &before, &name);
      e->LocalOffset(local - before, &after, &name);
      return local - after;
    };
    return true;
  }
  zone->at = [](int64_t) { return ZoneTime{0, "UTC"}; };
  zone->fromLocal = [](int64_t t) { return t; };
  return true;
}

}  // namespace

bool CheckDayTime(const std::string& value, std::string* why) {
  int day = 0, minute = 0;
  if (ReadDayTime(value, &day, &minute, why)) return true;
  *why = std::string("not a time \"[DAY ]HH:MM\"") +
         (why->find("the day") != std::string::npos ? "; the day is one of Mon Tue Wed Thu Fri Sat Sun" : "");
  return false;
}

bool CheckMinutes(const std::string& value, std::string* why) {
  bool digits = !value.empty() && value.size() <= 5;
  for (char c : value) digits = digits && c >= '0' && c <= '9';
  if (digits && std::stoi(value) >= 1 && std::stoi(value) <= 1440) return true;
  *why = "minutes from 1 to 1440";
  return false;
}

bool CheckNow(Invocation& in) {
  const GivenOptions& g = in.given;
  RecordFilter& f = in.filter;
  auto refuse = [&](const std::string& why) { return in.Refuse(why), false; };
  if (g.Has("from") != g.Has("to")) return refuse("--from and --to: give both");
  if (g.Has("from") && (f.atTime || f.now || g.Has("soon")))
    return refuse("--from/--to is a time of its own: not with --at, --now or --soon");
  if (g.Has("to") && g.Value("to").find(' ') != std::string::npos)
    return refuse("--to '" + g.Value("to") + "': a time HH:MM (the day is --from's)");
  if (g.Has("tz") && g.Has("local")) return refuse("--tz and --local: give one");
  if (f.now && f.atTime) return refuse("--now and --at: give one");
  // now reads the time in its own zone and answers it with the broadcasts:
  // the records are selected without it.
  if (f.atTime) in.given.Set("at", f.atText);
  if (f.now) in.given.Set("now", "");
  f.atTime = f.now = false;
  f.atText.clear();
  return true;
}

int RunNow(Invocation& in) {
  ToolIo& io = in.io;
  const GivenOptions& g = in.given;
  const RecordFilter& filter = in.filter;
  const Selection& selection = in.loaded;
  const OutputOptions& options = in.output;
  const std::string format = g.Value("format");
  const bool window = g.Has("from");
  const int soonMinutes = g.Has("soon") ? std::stoi(g.Value("soon")) : 0;  // 0: not asked
  Mode mode = Mode::kMoment;
  if (window) mode = Mode::kWindow;
  else if (soonMinutes) mode = Mode::kSoon;
  else if (!filter.stationText.empty() && !g.Has("at") && !g.Has("now")) mode = Mode::kSchedule;

  Zone zone;
  std::string err;
  if (!MakeZone(io.env, g.Value("tz"), g.Has("local"), &zone, &err)) return in.Refuse(err);
  RunTime rt;
  if (!CurrentRunTime(io.env, &rt, &err)) return in.Refuse(err);
  // The moment asked about, and the window's end (the rows have read the
  // times typed).
  int64_t moment = rt.now, windowEnd = rt.now;
  if (g.Has("at")) TypedMoment(g.Value("at"), zone, rt.now, &moment);
  if (window) {
    TypedMoment(g.Value("from"), zone, rt.now, &moment);
    TypedMoment(g.Value("to"), zone, moment, &windowEnd);
    if (windowEnd == moment) return in.Refuse("--from and --to: the window is empty");
    if (windowEnd < moment) windowEnd += 86400;
  }
  for (const DbFile& db : selection.files)
    if (const std::string season = DatabaseNoteLines(io, "now", db); !season.empty() && format != "csv" && format != "json")
      io.out << season << '\n';

  const int at = WeekMinute(moment);
  std::vector<Showing> shown;
  for (const Broadcast& b : JoinAtMidnight(selection.records)) {
    std::optional<std::pair<int, int>> span;
    if (mode == Mode::kMoment) {
      span = SpanAt(b, at);
    } else if (mode == Mode::kWindow) {
      span = SpanOverlapping(b, at, at + static_cast<int>((windowEnd - moment) / 60));
    } else if (mode == Mode::kSoon) {
      if (!AlwaysOn(b)) span = SpanStartingWithin(b, at, soonMinutes);  // it never starts
    } else if (const std::vector<std::pair<int, int>> spans = WeekSpans(b); !spans.empty()) {
      span = spans[0];
    }
    if (span) shown.push_back(Showing{b, span->first, span->second});
  }
  if (mode == Mode::kSchedule) {
    std::stable_sort(shown.begin(), shown.end(), [](const Showing& a, const Showing& b) {
      return std::make_pair(a.b.start, a.b.record.record->frequencyHz.get()) <
             std::make_pair(b.b.start, b.b.record.record->frequencyHz.get());
    });
  } else if (mode != Mode::kMoment && filter.sort != RecordFilter::Sort::kKm) {
    std::stable_sort(shown.begin(), shown.end(), [](const Showing& a, const Showing& b) {
      return a.spanStart < b.spanStart;
    });
  }

  const bool withKm = filter.near.has_value();
  std::string when = When(moment, mode == Mode::kWindow ? windowEnd : moment, zone);
  const std::string count = std::to_string(shown.size()) + (shown.size() == 1 ? " broadcast" : " broadcasts");
  std::string title;
  if (mode == Mode::kMoment) title = when + ": " + count + " on the air";
  if (mode == Mode::kSoon) title = when + ": " + count + " starting within " + std::to_string(soonMinutes) + " minutes";
  if (mode == Mode::kWindow) title = when + ": " + count + " on the air, by start";
  if (mode == Mode::kSchedule) {
    when = "the week";
    title = "\"" + filter.stationText + "\": " + count + " in the week, by start (UTC)";
  }
  if (format != "csv" && format != "json") {
    const std::optional<int> columns = io.env.StdoutColumns();
    const int width = g.Has("wide") ? 0 : columns.value_or(kDefaultWidth);
    std::ostringstream text;
    const Leave leave{filter.language.has_value(), filter.country.has_value()};
    WriteText(shown, mode, selection, zone, moment, width, withKm, leave, title, text);
    io.out << (options.asStored ? Utf8ToStored(text.str()) : text.str());
  } else if (format == "csv") {
    std::ostringstream csv;
    WriteCsv(shown, mode, selection.names, zone, moment, withKm, csv);
    io.out << Encoded(csv.str(), options);
  } else {
    WriteJson(shown, mode, selection.names, zone, moment, withKm, when, io.out);
  }
  return kExitOk;
}

}  // namespace zw::tool
