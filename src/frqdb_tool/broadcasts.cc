/*
 * Turns selected records into broadcasts and finds when those are on the air. JoinAtMidnight pairs
 * a record that ends at 24:00 with one that starts at 00:00, and WeekSpans lays a broadcast out as
 * one span per day. The three searches shift those spans by whole weeks, so that one across
 * Saturday midnight is found from both sides. A Broadcast points into the caller's records, which
 * must outlive it.
 */
#include "frqdb_tool/broadcasts.h"

#include <map>
#include <string>
#include <tuple>

#include "common/strings.h"
#include "frqdb/record_fields.h"
#include "frqdb_tool/days.h"

namespace zw::tool {

namespace {

uint32_t EveryDayIfNone(uint32_t days) { return days == 0 ? 0x7F : days; }

// The days after each day of the set: Saturday's next is Sunday.
uint32_t NextDays(uint32_t days) {
  // Day d is bit 7 - d, and d % 7 + 1 takes 7 back to 1: Monday to Friday, 0x3E, gives Tuesday to
  // Saturday, 0x1F.
  uint32_t next = 0;
  for (int d = kSunday; d <= kSaturday; ++d)
    if ((days >> (7 - d)) & 1u) next |= 1u << (7 - (d % 7 + 1));
  return next;
}

using PartKey = std::tuple<uint32_t, std::string, std::string, std::string, std::string, int, int>;

// The days stay out of the key because the part after midnight has them one day later;
// JoinAtMidnight compares them itself.
PartKey KeyOf(const FrqRecord& r) {
  return PartKey{r.frequencyHz.get(),           std::string(FieldView(r.stationName)),
                 std::string(FieldView(r.callSign)), std::string(FieldView(r.languageName)),
                 std::string(FieldView(r.siteName)), r.longitudeMin.get(),
                 r.latitudeMin.get()};
}

}  // namespace

std::vector<Broadcast> JoinAtMidnight(const std::vector<SelectedRecord>& records) {
  // The parts after midnight by what must match, not yet joined.
  std::multimap<PartKey, size_t> mornings;
  for (size_t i = 0; i < records.size(); ++i) {
    const FrqRecord& r = *records[i].record;
    if (r.startMinute() == 0 && r.endMinute() > 0 && r.endMinute() < 1440) mornings.emplace(KeyOf(r), i);
  }
  std::vector<bool> joined(records.size(), false);
  std::vector<Broadcast> out;
  for (size_t i = 0; i < records.size(); ++i) {
    const FrqRecord& r = *records[i].record;
    Broadcast b;
    b.record = records[i];
    b.start = static_cast<int>(r.startMinute());
    b.end = static_cast<int>(r.endMinute());
    b.days = r.daySet();
    if (b.end < b.start) b.end += 1440;  // a pool record across midnight
    if (r.endMinute() == 1440 && r.startMinute() > 0) {
      const auto [from, to] = mornings.equal_range(KeyOf(r));
      for (auto it = from; it != to; ++it) {
        const FrqRecord& m = *records[it->second].record;
        // Each part is taken once, by the first record that fits. Both day sets are widened first,
        // so an empty one matches one with all seven days.
        if (joined[it->second] || EveryDayIfNone(m.daySet()) != NextDays(EveryDayIfNone(b.days))) continue;
        joined[it->second] = true;
        b.morning = &m;
        b.end = 1440 + static_cast<int>(m.endMinute());
        break;
      }
    }
    out.push_back(b);
  }
  // The parts after midnight that joined a part before it are no broadcast of their own.
  std::vector<Broadcast> kept;
  // Dropped only now, since a part after midnight may stand before its first part in the records.
  for (size_t i = 0; i < out.size(); ++i)
    if (!joined[i]) kept.push_back(out[i]);
  return kept;
}

std::vector<std::pair<int, int>> WeekSpans(const Broadcast& b) {
  std::vector<std::pair<int, int>> spans;
  if (b.start == b.end) return spans;  // a record without times is never on
  const uint32_t days = EveryDayIfNone(b.days);
  // Saturday 23:00-01:00 gives 10020 to 10140, 60 minutes past the week's end.
  for (int d = kSunday; d <= kSaturday; ++d)
    if ((days >> (7 - d)) & 1u) spans.emplace_back((d - 1) * 1440 + b.start, (d - 1) * 1440 + b.end);
  return spans;
}

std::optional<std::pair<int, int>> SpanAt(const Broadcast& b, int weekMinute) {
  // Shifted back a week, 10020..10140 becomes -60..60 and holds Sunday 00:30; the start returned
  // is then negative.
  for (auto [s, e] : WeekSpans(b))
    for (int shift : {0, -kWeekMinutes})
      if (weekMinute >= s + shift && weekMinute < e + shift) return std::make_pair(s + shift, e + shift);
  return std::nullopt;
}

std::optional<std::pair<int, int>> SpanOverlapping(const Broadcast& b, int from, int to) {
  std::optional<std::pair<int, int>> best;
  for (auto [s, e] : WeekSpans(b))
    for (int shift : {-kWeekMinutes, 0, kWeekMinutes})
      if (s + shift < to && from < e + shift && (!best || s + shift < best->first))
        best = std::make_pair(s + shift, e + shift);
  return best;
}

std::optional<std::pair<int, int>> SpanStartingWithin(const Broadcast& b, int from, int minutes) {
  std::optional<std::pair<int, int>> best;
  // From Saturday 23:30 (10050) with 60 minutes, a Sunday 00:00 start counts as 10080 and is
  // found.
  for (auto [s, e] : WeekSpans(b))
    for (int shift : {0, kWeekMinutes})
      if (s + shift >= from && s + shift <= from + minutes && (!best || s + shift < best->first))
        best = std::make_pair(s + shift, e + shift);
  return best;
}

int WeekMinute(int64_t seconds) {
  int64_t inDay = seconds % 86400;
  // The remainder of a negative number is negative in C++: -60 becomes 86340, minute 1439.
  if (inDay < 0) inDay += 86400;
  return (DayOfMoment(seconds) - 1) * 1440 + static_cast<int>(inDay / 60);
}

}  // namespace zw::tool
