// The broadcast seasons that the schedule list's season code names. Season A
// runs from the last Sunday of March to the day before the last Sunday of
// October; season B from the last Sunday of October to the day before the
// last Sunday of March of the next year. The code is the letter and the
// year's last two digits: B12 is 28 Oct 2012 to 30 Mar 2013. The two digits
// stand for the years 2000 to 2099. Dates are calendar dates in UTC, the
// time base of the list itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/civil_date.h"

namespace zw {

struct Season {
  char letter = 'A';  // 'A' or 'B'
  int year = 2000;    // the year the season begins in
  bool operator==(const Season&) const = default;
};

/// The UTC calendar date of a time in seconds since 1970-01-01 00:00 UTC.
CivilDate UtcDate(int64_t secondsSince1970);

/// The last Sunday of a month.
CivilDate LastSunday(int year, int month);

/// The season of a three-character code: A or B in either case and two
/// digits. None for anything else.
std::optional<Season> SeasonFromCode(std::string_view code);

/// The season a date lies in.
Season SeasonOn(CivilDate date);

CivilDate FirstDay(Season s);
CivilDate LastDay(Season s);

/// "B12" (or "b12"); none when the year lies outside 2000..2099.
std::optional<std::string> SeasonCodeText(Season s, bool lowerCase);

/// "30.Mar.2013", the form of the database header's date.
std::string DateText(CivilDate date);

/// A list address's season against the run's date.
struct ListSeason {
  bool named = false;  // the address names a season (the code of DeriveSeasonCodes)
  Season listed;
  Season current;      // the season of the run's date
  bool ended = false;  // the run's date lies after the listed season's last day
};

ListSeason CheckListSeason(std::string_view listAddress, int64_t now);

/// A season named elsewhere (the list's own title) against the run's date.
ListSeason CheckNamedSeason(Season listed, int64_t now);

/// The season that ends the day before s begins.
Season SeasonBefore(Season s);

/// What the run says when the list's season has ended, naming the current
/// season ("list season B12 ended on 30.Mar.2013; the current season is
/// B26"); empty when it has not ended or the address names no season.
std::string SeasonEndedText(const ListSeason& s);

/// The address with its season code replaced by the code of s, the letter in
/// the case the address had. None when the address names no season or s has
/// no two-digit code.
std::optional<std::string> WithSeasonCode(std::string_view listAddress, Season s);

}  // namespace zw
