// The time of a run: one value that every stamp of the run uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "os/env.h"

namespace zw {

struct RunTime {
  uint32_t now = 0;       // seconds since 1970-01-01 00:00 UTC (32 bits)
  std::string date;       // local date as "%d.%b.%Y", e.g. 05.Dec.2013
};

/// The largest SOURCE_DATE_EPOCH taken: the last second that the database's
/// 32-bit time field holds, 2106-02-07 06:28:15 UTC. Up to it the stamps
/// describe the moment of the header date, and the local date is defined on
/// every platform's C runtime.
constexpr int64_t kEpochSecondsMax = 0xFFFFFFFF;

/// SOURCE_DATE_EPOCH-style value: decimal digits only, no sign, blank or other
/// character, at most kEpochSecondsMax; otherwise none.
std::optional<int64_t> ParseEpochSeconds(const char* text);

/// Builds the run time from seconds since 1970, with the local calendar date
/// of env's time zone and English month abbreviations whatever the locale.
/// Defined for every value; a time that env cannot place gets the date
/// 01.Jan.1970.
RunTime MakeRunTime(Env& env, int64_t seconds);

/// The run time for a SOURCE_DATE_EPOCH value: unset (null) or empty means
/// env's clock. False with *err when the value is set but not a number of
/// seconds from 0 to kEpochSecondsMax.
bool RunTimeFromEpochVariable(Env& env, const char* value, RunTime* rt, std::string* err);

/// RunTimeFromEpochVariable of env's SOURCE_DATE_EPOCH.
bool CurrentRunTime(Env& env, RunTime* rt, std::string* err);

}  // namespace zw
