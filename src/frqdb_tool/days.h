// The days of a record's schedule. The database keeps the lists' own day
// numbering: day 1 is Sunday, day 7 Saturday (digit d in bit 29 - d, Sunday
// in bit 28, Saturday in bit 22). People read the days by name, Monday first
// as a week is printed: "daily", "Mo-Fr", "Sa,Su", "Tu,Th".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frqdb/frq_record.h"

namespace zw::tool {

constexpr int kSunday = 1;  // the day digits of the lists: 1 Sunday .. 7 Saturday
constexpr int kSaturday = 7;

/// The record's days by name: "daily" when it has all seven or none (a
/// record without days is on every day), else runs of three days or more as
/// "Mo-Fr" (also across the week's end, "Fr-Mo"), other days one by one:
/// "Sa,Su", "Tu,Th", "Mo,We-Fr".
std::string DaysText(const FrqRecord& r);
/// The same for a day set as the schedule holds it (bit 6 day 1 .. bit 0 day 7).
std::string DaySetText(uint32_t daySet);
/// The record's day digits as the lists write them, ascending: "17" for
/// Saturday and Sunday, "23456" for Monday to Friday; empty when none is set.
std::string DayDigits(const FrqRecord& r);

/// "Sun" .. "Sat" for the day digits 1 .. 7.
const char* DayShortName(int digit);
/// The day digit of a name typed by a person: "Sat", "sa", "saturday" (any
/// letter case); 0 when it names no day.
int DayFromName(std::string_view name);
/// The day digit of a moment in seconds since 1970 (UTC).
int DayOfMoment(int64_t seconds);

}  // namespace zw::tool
