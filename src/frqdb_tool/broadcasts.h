// Records as the broadcasts a listener tunes to. The converters store a
// transmission across midnight as two records, start..24:00 and 00:00..end;
// here the two are one broadcast again when the part after midnight is on
// the days after the part before it (as for every daily schedule). Each
// broadcast is on the air in spans of a week of minutes counted from
// Sunday 00:00 UTC, in which now asks what is on at a moment, in a window or
// starting soon.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "frqdb_tool/record_filter.h"

namespace zw::tool {

constexpr int kWeekMinutes = 7 * 1440;

struct Broadcast {
  SelectedRecord record;              // the part before midnight when joined
  const FrqRecord* morning = nullptr;  // the part after midnight, joined to it
  int start = 0;                      // minutes after midnight UTC
  int end = 0;                        // after start; past 1440 when it runs past midnight
  uint32_t days = 0;                  // the day set (bit 6 day 1, Sunday .. bit 0 day 7)
};

/// One broadcast per record, the two parts of one across midnight joined.
std::vector<Broadcast> JoinAtMidnight(const std::vector<SelectedRecord>& records);

/// Its spans [start, end) in minutes from Sunday 00:00 UTC; an end may lie
/// past the week's end (Saturday 23:00 to Sunday 01:00).
std::vector<std::pair<int, int>> WeekSpans(const Broadcast& b);

/// The span that holds the minute of the week; none when it is off the air.
std::optional<std::pair<int, int>> SpanAt(const Broadcast& b, int weekMinute);
/// The first span that overlaps [from, to) (to after from, both may lie
/// past the week's end); none when none does.
std::optional<std::pair<int, int>> SpanOverlapping(const Broadcast& b, int from, int to);
/// The first span that starts from `from` to from + minutes, both included.
std::optional<std::pair<int, int>> SpanStartingWithin(const Broadcast& b, int from, int minutes);

/// The minute of the week (from Sunday 00:00 UTC) of a moment.
int WeekMinute(int64_t seconds);

}  // namespace zw::tool
