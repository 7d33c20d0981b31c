/*
 * Turns SOURCE_DATE_EPOCH or, when that is unset or empty, the system clock into one RunTime: a
 * 32-bit count of seconds and a local date text. CurrentRunTime reads the variable,
 * RunTimeFromEpochVariable picks the source and words the refusal, and MakeRunTime builds the
 * result. A refusal leaves *rt as it was, a success leaves *err.
 */
#include "frqdb/run_time.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zw {

namespace {

// The value as the message quotes it: at most 40 characters, unprintable
// bytes as '?'.
std::string Quoted(const char* value) {
  std::string q;
  for (const char* p = value; *p != '\0'; ++p) {
    // Tested before the append, so a value of exactly 40 characters gets no dots; the 41st brings
    // them.
    if (q.size() == 40) {
      q += "...";
      break;
    }
    const unsigned char c = static_cast<unsigned char>(*p);
    q += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  return "'" + q + "'";
}

}  // namespace

std::optional<int64_t> ParseEpochSeconds(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  int64_t v = 0;
  for (const char* p = text; *p; ++p) {
    // A sign or blank fails here too, while leading zeros pass and leave v at 0.
    if (*p < '0' || *p > '9') return std::nullopt;
    v = v * 10 + (*p - '0');
    if (v > kEpochSecondsMax) return std::nullopt;  // also keeps v * 10 in range
  }
  return v;
}

RunTime MakeRunTime(int64_t seconds) {
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  RunTime rt;
  // Keeps the low 32 bits: 0x100000000 + 5 gives 5, while the date is built from the full value.
  rt.now = static_cast<uint32_t>(seconds);
  std::time_t t = static_cast<std::time_t>(seconds);
  const std::tm* tm = std::localtime(&t);
  char buf[48];
  if (tm != nullptr && tm->tm_mon >= 0 && tm->tm_mon < 12) {
    // tm_year + 1900 in 64 bits: near the end of time_t's range tm_year is INT_MAX.
    std::snprintf(buf, sizeof(buf), "%02d.%s.%04lld", tm->tm_mday, kMonths[tm->tm_mon],
                  static_cast<long long>(tm->tm_year) + 1900);
  } else {
    std::snprintf(buf, sizeof(buf), "01.Jan.1970");
  }
  rt.date = buf;
  return rt;
}

bool RunTimeFromEpochVariable(const char* value, RunTime* rt, std::string* err) {
  if (value == nullptr || *value == '\0') {
    *rt = MakeRunTime(static_cast<int64_t>(std::time(nullptr)));
    return true;
  }
  std::optional<int64_t> seconds = ParseEpochSeconds(value);
  if (!seconds) {
    *err = "SOURCE_DATE_EPOCH " + Quoted(value) + " is not a number of seconds from 0 to " +
           std::to_string(kEpochSecondsMax) + " (2106-02-07 06:28:15 UTC)";
    return false;
  }
  *rt = MakeRunTime(*seconds);
  return true;
}

bool CurrentRunTime(RunTime* rt, std::string* err) {
  return RunTimeFromEpochVariable(std::getenv("SOURCE_DATE_EPOCH"), rt, err);
}

}  // namespace zw
