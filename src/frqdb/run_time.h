// The time of a run: one value that every stamp of the run uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/env.h"

namespace zw {

struct RunTime {
  uint32_t now = 0;       // seconds since 1970-01-01 00:00 UTC (32 bits)
  std::string date;       // local date as "%d.%b.%Y", e.g. 05.Dec.2013
};

/// SOURCE_DATE_EPOCH-style value: decimal digits only, no sign; otherwise none.
std::optional<int64_t> ParseEpochSeconds(const char* text);

/// Builds the run time from seconds since 1970, with the local calendar date
/// of env's time zone and English month abbreviations whatever the locale.
RunTime MakeRunTime(Env& env, int64_t seconds);

/// The run's time: SOURCE_DATE_EPOCH when it holds a number, else env's clock.
RunTime CurrentRunTime(Env& env);

}  // namespace zw
