#include "frqdb_tool/days.h"

#include "frqdb/record_fields.h"

namespace zw::tool {

namespace {

// By day digit - 1: Sunday first, as the lists number them.
constexpr const char* kTwoLetters[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
constexpr const char* kShort[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kLong[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday",
                                 "saturday"};

bool On(uint32_t daySet, int digit) { return (daySet >> (7 - digit)) & 1u; }

// Day digit of the i-th day of a week printed Monday first (i = 0 .. 6).
int MondayFirst(int i) { return i == 6 ? kSunday : i + 2; }

}  // namespace

std::string DaySetText(uint32_t daySet) {
  daySet &= 0x7F;
  if (daySet == 0 || daySet == 0x7F) return "daily";
  bool on[7];
  for (int i = 0; i < 7; ++i) on[i] = On(daySet, MondayFirst(i));
  // Start at a day that follows a day off, so that a run across the week's
  // end (Friday to Monday) is one run.
  int first = 0;
  while (!(on[first] && !on[(first + 6) % 7])) ++first;
  std::string text;
  for (int k = 0; k < 7;) {
    const int i = (first + k) % 7;
    if (!on[i]) {
      ++k;
      continue;
    }
    int length = 1;
    while (k + length < 7 && on[(first + k + length) % 7]) ++length;
    const char* from = kTwoLetters[MondayFirst(i) - 1];
    if (!text.empty()) text += ',';
    if (length >= 3) {
      text += std::string(from) + "-" + kTwoLetters[MondayFirst((i + length - 1) % 7) - 1];
    } else {
      for (int j = 0; j < length; ++j)
        text += std::string(j ? "," : "") + kTwoLetters[MondayFirst((i + j) % 7) - 1];
    }
    k += length;
  }
  return text;
}

std::string DaysText(const FrqRecord& r) { return DaySetText(r.daySet()); }

std::string DayDigits(const FrqRecord& r) {
  std::string digits;
  for (int d = kSunday; d <= kSaturday; ++d)
    if (OnDay(r, d)) digits += static_cast<char>('0' + d);
  return digits;
}

const char* DayShortName(int digit) {
  return digit >= kSunday && digit <= kSaturday ? kShort[digit - 1] : "?";
}

int DayFromName(std::string_view name) {
  std::string lower;
  for (char c : name) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (int d = 0; d < 7; ++d) {
    const std::string_view full = kLong[d];
    if (lower.size() >= 2 && lower.size() <= full.size() && full.substr(0, lower.size()) == lower &&
        (lower.size() == 2 || lower.size() == 3 || lower.size() == full.size()))
      return d + 1;
  }
  return 0;
}

int DayOfMoment(int64_t seconds) {
  int64_t days = seconds / 86400;
  if (seconds % 86400 < 0) --days;
  // 1970-01-01 was a Thursday, day 5.
  return static_cast<int>(((days + 4) % 7 + 7) % 7) + 1;
}

}  // namespace zw::tool
