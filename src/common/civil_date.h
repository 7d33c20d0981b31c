// Calendar dates of the proleptic Gregorian calendar counted as days since
// 1970-01-01, both ways (400-year eras of 146097 days, years from March).
#pragma once

#include <cstdint>

namespace zw {

struct CivilDay {
  int64_t year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

int64_t DaysFromCivil(const CivilDay& d);
CivilDay CivilFromDays(int64_t days);

}  // namespace zw
