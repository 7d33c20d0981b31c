#include "frqdb/run_time.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zw {

std::optional<int64_t> ParseEpochSeconds(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  int64_t v = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return std::nullopt;
    if (v > (INT64_MAX - 9) / 10) return std::nullopt;
    v = v * 10 + (*p - '0');
  }
  return v;
}

RunTime MakeRunTime(int64_t seconds) {
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  RunTime rt;
  rt.now = static_cast<uint32_t>(seconds);
  std::time_t t = static_cast<std::time_t>(seconds);
  const std::tm* tm = std::localtime(&t);
  char buf[32];
  if (tm != nullptr) {
    std::snprintf(buf, sizeof(buf), "%02d.%s.%04d", tm->tm_mday, kMonths[tm->tm_mon % 12],
                  tm->tm_year + 1900);
  } else {
    std::snprintf(buf, sizeof(buf), "01.Jan.1970");
  }
  rt.date = buf;
  return rt;
}

RunTime CurrentRunTime() {
  if (auto v = ParseEpochSeconds(std::getenv("SOURCE_DATE_EPOCH"))) return MakeRunTime(*v);
  return MakeRunTime(static_cast<int64_t>(std::time(nullptr)));
}

}  // namespace zw
