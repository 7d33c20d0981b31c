/*
 * Works out broadcast seasons from dates and from the codes in list addresses. Dates become day
 * numbers for arithmetic and are turned back; LastSunday gives the boundaries on which SeasonOn,
 * FirstDay and LastDay rest. CheckListSeason sets an address's season against the current time,
 * SeasonEndedText words the result, and WithSeasonCode writes another season into the address.
 */
#include "sked/season.h"

#include <cstdio>

#include "sked/season_code.h"

namespace zw {

namespace {

CivilDate DayBefore(CivilDate d) { return CivilFromDays(DaysFromCivil(d) - 1); }

// Floor division: the day of a time before 1970 is the day before.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

CivilDate UtcDate(int64_t secondsSince1970) { return CivilFromDays(FloorDiv(secondsSince1970, 86400)); }

CivilDate LastSunday(int year, int month) {
  const CivilDate nextFirst = month == 12 ? CivilDate{year + 1, 1, 1} : CivilDate{year, month + 1, 1};
  const int64_t last = DaysFromCivil(nextFirst) - 1;
  // 31 October 2012 is day 15644: (15644 + 4) % 7 = 3, a Wednesday, so going back 3 days gives the
  // 28th. The second % 7 keeps the weekday in 0 to 6 for days before 1970.
  const int64_t weekday = ((last + 4) % 7 + 7) % 7;  // 0 Sunday; 1970-01-01 was a Thursday
  return CivilFromDays(last - weekday);
}

std::optional<Season> SeasonFromCode(std::string_view code) {
  if (code.size() != 3) return std::nullopt;
  const char letter = code[0] == 'a' ? 'A' : code[0] == 'b' ? 'B' : code[0];
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if ((letter != 'A' && letter != 'B') || !digit(code[1]) || !digit(code[2])) return std::nullopt;
  return Season{letter, 2000 + (code[1] - '0') * 10 + (code[2] - '0')};
}

Season SeasonOn(CivilDate date) {
  // October is tested first, since a date in November would pass the March test too. 15 January
  // 2013 passes neither and belongs to B of 2012.
  if (date >= LastSunday(date.year, 10)) return {'B', date.year};
  if (date >= LastSunday(date.year, 3)) return {'A', date.year};
  return {'B', date.year - 1};
}

CivilDate FirstDay(Season s) { return LastSunday(s.year, s.letter == 'A' ? 3 : 10); }

CivilDate LastDay(Season s) {
  return DayBefore(s.letter == 'A' ? LastSunday(s.year, 10) : LastSunday(s.year + 1, 3));
}

std::optional<std::string> SeasonCodeText(Season s, bool lowerCase) {
  if (s.year < 2000 || s.year > 2099) return std::nullopt;
  char buf[4];
  std::snprintf(buf, sizeof(buf), "%c%02d", lowerCase ? s.letter - 'A' + 'a' : s.letter, s.year % 100);
  return std::string(buf, 3);
}

std::string DateText(CivilDate d) {
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%02d.%s.%04d", d.day, kMonths[(d.month - 1) % 12], d.year);
  return buf;
}

ListSeason CheckListSeason(std::string_view listAddress, int64_t now) {
  const std::optional<Season> listed = SeasonFromCode(DeriveSeasonCodes(listAddress).seasonCodeAsIs);
  if (listed) return CheckNamedSeason(*listed, now);
  ListSeason s;
  s.current = SeasonOn(UtcDate(now));
  return s;
}

ListSeason CheckNamedSeason(Season listed, int64_t now) {
  ListSeason s;
  const CivilDate today = UtcDate(now);
  s.current = SeasonOn(today);
  s.named = true;
  s.listed = listed;
  // The last day itself still belongs to the season.
  s.ended = today > LastDay(listed);
  return s;
}

Season SeasonBefore(Season s) { return s.letter == 'A' ? Season{'B', s.year - 1} : Season{'A', s.year}; }

std::string SeasonEndedText(const ListSeason& s) {
  if (!s.named || !s.ended) return "";
  // A current season past 2099 has no code and is named by its first day, as in "from
  // 28.Mar.2100".
  const std::optional<std::string> current = SeasonCodeText(s.current, false);
  // Short enough for the dialog's status line.
  return "list season " + *SeasonCodeText(s.listed, false) + " ended on " + DateText(LastDay(s.listed)) +
         "; the current season is " + current.value_or("from " + DateText(FirstDay(s.current)));
}

std::optional<std::string> WithSeasonCode(std::string_view listAddress, Season s) {
  const SeasonCodes codes = DeriveSeasonCodes(listAddress);
  if (!SeasonFromCode(codes.seasonCodeAsIs)) return std::nullopt;
  const bool lowerCase = codes.seasonCodeAsIs[0] == 'a' || codes.seasonCodeAsIs[0] == 'b';
  const std::optional<std::string> code = SeasonCodeText(s, lowerCase);
  if (!code) return std::nullopt;
  std::string out(listAddress);
  // The code starts seven characters from the end, three for itself and four for an ending such as
  // ".csv": in "sked-b12.csv" that is position 5.
  out.replace(out.size() - 7, 3, *code);
  return out;
}

}  // namespace zw
