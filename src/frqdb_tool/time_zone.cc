/*
 * Turns the bytes of a zoneinfo file, or a POSIX rule alone, into a zone that answers which offset
 * holds at a moment. LoadTimeZone checks the name, finds the file and hands its bytes to Parse,
 * which fills the transition table and passes the closing rule to ParseRule. At answers from the
 * table up to the last transition and from the rule after it, with RuleMoment computing a year's
 * two changes. FromLocal goes the other way by asking At for the offsets around a local time. A
 * zone has to be filled before it is asked; an empty one answers as UTC.
 */
#include "frqdb_tool/time_zone.h"

#include <algorithm>

#include "common/civil_date.h"
#include "common/path.h"
#include "frqdb_tool/closest_names.h"

namespace zw::tool {

namespace {

// Division rounding down, where C++ rounds toward zero: -1 / 86400 is 0, but one second before
// 1970 belongs to day -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Big-endian bytes, the order TZif uses. Going through unsigned char keeps bytes of 0x80 and above
// from extending their sign into the higher ones. The caller must have checked that four bytes are
// there.
uint32_t Be32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
int64_t Be64(std::string_view b, size_t at) {
  return static_cast<int64_t>(static_cast<uint64_t>(Be32(b, at)) << 32 | Be32(b, at + 4));
}

// The POSIX TZ string, read left to right.
struct RuleReader {
  std::string_view s;
  size_t at = 0;
  bool More() const { return at < s.size(); }
  // The '\0' at the end matches none of the characters tested for, so callers can peek without
  // asking More first.
  char Peek() const { return More() ? s[at] : '\0'; }

  // Either letters, or any text in angle brackets, which are dropped: "<+0330>" gives "+0330".
  // Fewer than three characters is a failure.
  bool Name(std::string* out) {
    if (Peek() == '<') {
      const size_t close = s.find('>', at);
      if (close == std::string_view::npos) return false;
      *out = std::string(s.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      const size_t from = at;
      while (More() && ((Peek() >= 'A' && Peek() <= 'Z') || (Peek() >= 'a' && Peek() <= 'z'))) ++at;
      *out = std::string(s.substr(from, at - from));
    }
    return out->size() >= 3;
  }
  // [+-]hh[:mm[:ss]] in seconds; hours up to 167 (rule times of version 3).
  bool Seconds(int* out) {
    int sign = 1;
    if (Peek() == '+' || Peek() == '-') sign = s[at++] == '-' ? -1 : 1;
    int parts[3] = {0, 0, 0};
    for (int p = 0; p < 3; ++p) {
      if (p > 0) {
        // Minutes and seconds may be left out, but a colon must be followed by a digit: "3:30"
        // gives 12600, "3:" fails.
        if (Peek() != ':') break;
        ++at;
      }
      // At most three digits per part, enough for 167 and too few to overflow an int.
      const size_t from = at;
      while (More() && Peek() >= '0' && Peek() <= '9' && at - from < 3) parts[p] = parts[p] * 10 + (s[at++] - '0');
      if (at == from) return false;
    }
    if (parts[0] > 167 || parts[1] > 59 || parts[2] > 59) return false;
    *out = sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
    return true;
  }
  // Unsigned, at most four digits, false when there is none. The range is the caller's to check.
  bool Number(int* out) {
    const size_t from = at;
    *out = 0;
    while (More() && Peek() >= '0' && Peek() <= '9' && at - from < 4) *out = *out * 10 + (s[at++] - '0');
    return at > from;
  }
};

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 to 12, as it indexes the table.
int MonthLength(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

// "CET-1CEST,M3.5.0,M10.5.0/3" gives standard_ 3600 and daylight_ 7200. The members are written
// while reading, so after a failure they hold whatever was read up to there; hasFooter_ is set
// once the whole text has passed. On a fresh zone the transition table stays empty, and At then
// uses the rule for every moment.
bool TimeZone::ParseRule(std::string_view text, std::string* err) {
  RuleReader r{text};
  int offset = 0;
  auto bad = [&] {
    *err = "the zone's rule \"" + std::string(text) + "\" is not a POSIX TZ rule";
    return false;
  };
  if (!r.Name(&standard_.abbreviation) || !r.Seconds(&offset)) return bad();
  standard_.offset = -offset;  // POSIX counts west of Greenwich positive
  standard_.dst = false;
  // Clears the rules of an earlier parse. Without a daylight name they stay absent, and At keeps
  // to standard_ all year.
  start_.present = end_.present = false;
  if (r.More()) {
    if (!r.Name(&daylight_.abbreviation)) return bad();
    daylight_.dst = true;
    // One hour ahead unless the text gives an offset: "EST5EDT" gives -18000 + 3600 = -14400.
    daylight_.offset = standard_.offset + 3600;
    if (r.More() && r.Peek() != ',') {
      if (!r.Seconds(&offset)) return bad();
      daylight_.offset = -offset;
    }
    std::string_view rules = ",M3.2.0,M11.1.0";  // the rule a TZ string without one implies
    // Goes on in the text where r stands, or reads the implied rule from its start, so both pass
    // the same checks below.
    RuleReader rr = r.More() ? r : RuleReader{rules};
    for (Rule* rule : {&start_, &end_}) {
      if (rr.Peek() != ',') return bad();
      ++rr.at;
      // 'M' and 'J' are consumed; for 'D' the character is left in place, since it should be the
      // number's first digit.
      rule->kind = rr.Peek() == 'M' || rr.Peek() == 'J' ? rr.s[rr.at++] : 'D';
      if (rule->kind == 'M') {
        if (!rr.Number(&rule->month) || rr.Peek() != '.') return bad();
        ++rr.at;
        if (!rr.Number(&rule->week) || rr.Peek() != '.') return bad();
        ++rr.at;
        if (!rr.Number(&rule->day)) return bad();
        // Week 5 means the last such weekday of the month, and day 0 is Sunday.
        if (rule->month < 1 || rule->month > 12 || rule->week < 1 || rule->week > 5 || rule->day > 6)
          return bad();
      } else if (!rr.Number(&rule->day) || rule->day > 365 || (rule->kind == 'J' && rule->day < 1)) {
        return bad();
      }
      // Two o'clock unless "/time" follows; "/3" gives 10800. The time may be negative or beyond
      // 24 hours, and RuleMoment simply adds it.
      rule->time = 7200;
      if (rr.Peek() == '/') {
        ++rr.at;
        if (!rr.Seconds(&rule->time)) return bad();
      }
      rule->present = true;
    }
    if (rr.More()) return bad();
  }
  hasFooter_ = true;
  return true;
}

// Failures in the headers and sizes return before any member is touched; later ones leave the zone
// partly filled.
bool TimeZone::Parse(std::string_view b, std::string* err) {
  auto bad = [&](const char* why) {
    *err = std::string("not a zoneinfo file (") + why + ")";
    return false;
  };
  if (b.size() < 44 || b.substr(0, 4) != "TZif") return bad("no TZif header");
  size_t at = 0;
  int timeBytes = 4;
  if (b[4] >= '2') {  // skip the block of 32-bit times, read the 64-bit one
    // The first block's length, from the counts in its header: 5 bytes per transition, 6 per type,
    // 8 per leap second. Two transitions, three types and 13 bytes of abbreviations make 44 + 10 +
    // 18 + 13 = 85, where the second header must start. The ull factors keep the sum in 64 bits.
    const size_t v1 = 44 + Be32(b, 32) * 5ull + Be32(b, 36) * 6ull + Be32(b, 40) + Be32(b, 28) * 8ull +
                      Be32(b, 24) + Be32(b, 20);
    if (v1 + 44 > b.size() || b.substr(v1, 4) != "TZif") return bad("cut short");
    at = v1;
    timeBytes = 8;
  }
  const uint64_t isut = Be32(b, at + 20), isstd = Be32(b, at + 24), leap = Be32(b, at + 28),
                 times = Be32(b, at + 32), types = Be32(b, at + 36), chars = Be32(b, at + 40);
  const uint64_t size = 44 + times * (timeBytes + 1) + types * 6 + chars + leap * (timeBytes + 4) + isstd + isut;
  // From here on the whole block is known to lie within b, which the reads below depend on.
  if (types == 0 || size > b.size() - at) return bad("cut short");
  at += 44;
  transitions_.clear();
  typeOf_.clear();
  types_.clear();
  // Kept in the file's order, which has to be ascending for the binary search in At. The 32-bit
  // times pass through int32_t so that moments before 1970 stay negative.
  for (uint64_t i = 0; i < times; ++i)
    transitions_.push_back(timeBytes == 8 ? Be64(b, at + i * 8)
                                          : static_cast<int32_t>(Be32(b, at + i * 4)));
  at += times * timeBytes;
  for (uint64_t i = 0; i < times; ++i) {
    typeOf_.push_back(static_cast<uint8_t>(b[at + i]));
    // Checked here because At indexes types_ with these values directly.
    if (typeOf_.back() >= types) return bad("a transition to no type");
  }
  at += times;
  const size_t charsAt = at + types * 6;
  for (uint64_t i = 0; i < types; ++i) {
    Type t;
    // Six bytes per type: a signed offset, the daylight flag, and where its abbreviation starts in
    // the table.
    t.offset = static_cast<int32_t>(Be32(b, at + i * 6));
    t.dst = b[at + i * 6 + 4] != 0;
    const uint8_t abbr = static_cast<uint8_t>(b[at + i * 6 + 5]);
    if (abbr >= chars) return bad("an abbreviation outside its table");
    const std::string_view table = b.substr(charsAt, chars);
    // In "LMT\0CET\0CEST\0" index 4 gives "CET" and 8 gives "CEST". When no '\0' follows, substr
    // takes the rest of the table.
    t.abbreviation = std::string(table.substr(abbr, table.find('\0', abbr) - abbr));
    types_.push_back(t);
  }
  // Skips the leap seconds and the two indicator lists, which are not used, to reach the rule
  // behind the block.
  at = charsAt + chars + leap * (timeBytes + 4) + isstd + isut;
  hasFooter_ = false;
  // The rule stands between two newlines after the 64-bit block. An empty one leaves hasFooter_
  // false, and the last transition's type then goes on holding.
  if (timeBytes == 8 && at < b.size() && b[at] == '\n') {
    const size_t end = b.find('\n', at + 1);
    if (end == std::string_view::npos) return bad("its rule has no end");
    const std::string_view rule = b.substr(at + 1, end - at - 1);
    if (!rule.empty() && !ParseRule(rule, err)) return false;
  }
  return true;
}

// The UTC moment of a rule's change in one year. offsetBefore is the offset in force until the
// change, because the rule's time is read on that clock.
int64_t TimeZone::RuleMoment(const Rule& rule, int year, int offsetBefore) const {
  int64_t days = DaysFromCivil(CivilDate{year, 1, 1});
  if (rule.kind == 'J') {
    // 'J' numbers skip February 29, so J60 is March 1 in every year: 59 days after January 1, or
    // 60 in a leap year.
    days += rule.day - 1 + (IsLeap(year) && rule.day >= 60 ? 1 : 0);
  } else if (rule.kind == 'D') {
    days += rule.day;
  } else {
    const int64_t first = DaysFromCivil(CivilDate{year, rule.month, 1});
    // Day 0, 1970-01-01, was a Thursday, hence + 4. The second + 7 keeps the result positive for
    // days before 1970.
    const int weekday = static_cast<int>(((first + 4) % 7 + 7) % 7);  // 0 Sunday
    // M10.5.0 in 2026: October 1 is a Thursday (4), so the first Sunday is the 4th and the fifth
    // would be day 32; the loop takes it back to the 25th.
    int day = 1 + (rule.day - weekday + 7) % 7 + (rule.week - 1) * 7;
    while (day > MonthLength(year, rule.month)) day -= 7;
    days = first + day - 1;
  }
  // For "/3" on that day with offset 7200 this is 03:00 less two hours, 01:00 UTC.
  return days * 86400 + rule.time - offsetBefore;
}

ZoneTime TimeZone::At(int64_t utc) const {
  auto of = [](const Type& t) { return ZoneTime{t.offset, t.abbreviation}; };
  const bool afterTable = transitions_.empty() || utc >= transitions_.back();
  if (hasFooter_ && afterTable) {
    if (!start_.present) return of(standard_);
    // The year on the zone's standard clock: 23:30 UTC on December 31 already belongs to the next
    // year at CET.
    const int year = CivilFromDays(FloorDiv(utc + standard_.offset, 86400)).year;
    const int64_t start = RuleMoment(start_, year, standard_.offset);
    const int64_t end = RuleMoment(end_, year, daylight_.offset);
    // In the north start comes before end in the year. In the south, as in Sydney, end (April)
    // comes before start (October), so daylight time is everything outside the span from end to
    // start, January included.
    const bool dst = start < end ? (utc >= start && utc < end) : !(utc >= end && utc < start);
    return of(dst ? daylight_ : standard_);
  }
  if (types_.empty()) return ZoneTime{0, "UTC"};
  if (transitions_.empty() || utc < transitions_.front()) return of(types_[0]);
  // upper_bound finds the first transition later than utc, and the one before it is in force; a
  // moment equal to a transition gets the new type. The test above rules out a moment before the
  // first, so the index cannot wrap.
  const size_t i = static_cast<size_t>(std::upper_bound(transitions_.begin(), transitions_.end(), utc) -
                                       transitions_.begin()) - 1;
  return of(types_[typeOf_[i]]);
}

// First tries the offset of about a day earlier. At noon on the spring day in Berlin that gives
// 11:00 UTC, where 7200 already holds, so 10:00 UTC is tried and confirmed. For 02:30 in the gap
// the second try lands before the change, where 3600 holds, and the first guess stands. A time
// that comes twice returns at the first comparison, with its earlier moment.
int64_t TimeZone::FromLocal(int64_t local) const {
  const int before = At(local - 86400).offsetSeconds;
  const int64_t guess = local - before;
  const int after = At(guess).offsetSeconds;
  if (after == before) return guess;
  const int64_t other = local - after;
  return At(other).offsetSeconds == after ? other : guess;
}

bool LoadTimeZone(Env& env, const std::string& name, TimeZone* zone, std::string* err) {
  // The name becomes part of a path, so a leading '/' or '.', any ".." and characters outside this
  // set are refused before the disk is touched.
  const bool wellFormed =
      !name.empty() && name.size() <= 100 && name[0] != '/' && name[0] != '.' &&
      name.find("..") == std::string::npos &&
      std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '/' || c == '_' || c == '-' || c == '+';
      });
  if (!wellFormed) {
    *err = "--tz '" + name + "': not a zone name such as Europe/Berlin or America/New_York";
    return false;
  }
  const std::optional<std::string> tzdir = env.Variable("TZDIR");
  // An empty TZDIR counts as not set.
  const std::string folder = tzdir && !tzdir->empty() ? *tzdir : env.ZoneInfoFolder();
  if (folder.empty() || !env.Stat(folder).exists) {
    *err = "--tz '" + name + "': no time zone data" +
           (folder.empty() ? std::string() : " (no folder " + folder + ")") +
           "; set TZDIR to a folder of zoneinfo files (the tz database, compiled)";
    return false;
  }
  std::string pattern = "\\" + name;
  std::replace(pattern.begin(), pattern.end(), '/', '\\');
  const std::string path = MakePath(folder, pattern);
  std::string bytes, why;
  if (!env.Stat(path).regular) {
    // Suggestions come from the folder of the same area: for "Europe/Berln" the files of Europe
    // are listed and get "Europe/" put back in front, to compare with the name as typed. A name
    // without a slash is compared with the files of the top folder.
    const size_t slash = name.rfind('/');
    const std::string area = slash == std::string::npos ? "" : name.substr(0, slash);
    std::string areaPattern = area.empty() ? std::string() : "\\" + area;
    std::replace(areaPattern.begin(), areaPattern.end(), '/', '\\');
    std::vector<std::string> names;
    for (const std::string& file : env.ListFiles(MakePath(folder, areaPattern), ""))
      names.push_back(area.empty() ? file : area + "/" + file);
    *err = "--tz '" + name + "': no such zone in " + folder + DidYouMean(name, names);
    return false;
  }
  if (!ReadWholeFile(env, path, &bytes, &why, 1 << 20)) {
    *err = "--tz '" + name + "': " + why;
    return false;
  }
  // Parse knows neither option nor file, so its reason goes to why and is completed here with
  // both.
  if (!zone->Parse(bytes, &why)) {
    *err = "--tz '" + name + "': " + path + ": " + why;
    return false;
  }
  return true;
}

}  // namespace zw::tool
