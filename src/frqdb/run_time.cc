#include "frqdb/run_time.h"

#include <cstdio>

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

RunTime MakeRunTime(Env& env, int64_t seconds) {
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  RunTime rt;
  rt.now = static_cast<uint32_t>(seconds);
  LocalDate d;
  char buf[32];
  if (env.ToLocalDate(seconds, &d)) {
    std::snprintf(buf, sizeof(buf), "%02d.%s.%04d", d.day, kMonths[(d.month + 11) % 12], d.year);
  } else {
    std::snprintf(buf, sizeof(buf), "01.Jan.1970");
  }
  rt.date = buf;
  return rt;
}

RunTime CurrentRunTime(Env& env) {
  const std::optional<std::string> epoch = env.Variable("SOURCE_DATE_EPOCH");
  if (auto v = ParseEpochSeconds(epoch ? epoch->c_str() : nullptr)) return MakeRunTime(env, *v);
  return MakeRunTime(env, env.NowSeconds());
}

}  // namespace zw
