// Calendar dates of the proleptic Gregorian calendar counted as days since
// 1970-01-01, both ways (400-year eras of 146097 days, years from March).
#pragma once

#include <compare>
#include <cstdint>

namespace zw {

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  auto operator<=>(const CivilDate&) const = default;
};

int64_t DaysFromCivil(const CivilDate& d);
/// For days whose year fits an int (about +-5.8e11 days).
CivilDate CivilFromDays(int64_t days);

}  // namespace zw
