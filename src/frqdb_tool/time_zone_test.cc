// Local time from zoneinfo files written here from the TZif layout: a zone
// of transitions, a zone of a rule alone, across the changes of daylight
// saving time, and the messages for a zone that is not there.
#include "frqdb_tool/time_zone.h"

#include <gtest/gtest.h>

#include "testing/mem_env.h"
#include "frqdb_tool/tzif_test_util.h"

namespace zw::tool {
namespace {

// 2026-03-29 01:00 UTC and 2026-10-25 01:00 UTC: Central Europe's changes.
constexpr int64_t kSpring2026 = 1774746000;
constexpr int64_t kAutumn2026 = 1792890000;

TEST(TimeZone, TransitionsThenTheRule) {
  // Berlin as zic writes it: transitions up to spring 2026, then the rule.
  const std::string berlin = testing::TzifBytes(
      {-2422054408, kSpring2026}, {1, 2},
      {{3208, false, "LMT"}, {3600, false, "CET"}, {7200, true, "CEST"}}, "CET-1CEST,M3.5.0,M10.5.0/3");
  TimeZone zone;
  std::string err;
  ASSERT_TRUE(zone.Parse(berlin, &err)) << err;
  struct Case {
    int64_t utc;
    int offset;
    const char* abbreviation;
  } cases[] = {
      {-2422054409, 3208, "LMT"},       // before the first transition: type 0
      {0, 3600, "CET"},                 // 1970, from the table
      {kSpring2026 - 1, 3600, "CET"},
      {kSpring2026, 7200, "CEST"},      // the last transition
      {kAutumn2026 - 1, 7200, "CEST"},  // after it, the rule
      {kAutumn2026, 3600, "CET"},
      {1806195599, 3600, "CET"},        // 2027-03-28 01:00 UTC: the rule's
      {1806195600, 7200, "CEST"},       // spring change of 2027
  };
  for (const Case& c : cases) {
    const ZoneTime t = zone.At(c.utc);
    EXPECT_EQ(t.offsetSeconds, c.offset) << c.utc;
    EXPECT_EQ(t.abbreviation, c.abbreviation) << c.utc;
  }
  // Local times back to UTC, in summer and winter; 02:30 on the spring day
  // is no local time: the offset before the change.
  // 02:00 on the autumn day comes twice: the first, still in CEST.
  EXPECT_EQ(zone.FromLocal(kAutumn2026 + 3600), kAutumn2026 - 3600);
  EXPECT_EQ(zone.FromLocal(1782000000 + 7200), 1782000000);    // June, CEST
  EXPECT_EQ(zone.FromLocal(kSpring2026 + 5400), kSpring2026 + 1800);
}

TEST(TimeZone, RulesOfTheSouthAndWithoutSummerTime) {
  TimeZone sydney, tokyo, newYork;
  std::string err;
  ASSERT_TRUE(sydney.ParseRule("AEST-10AEDT,M10.1.0,M4.1.0/3", &err)) << err;
  ASSERT_TRUE(tokyo.Parse(testing::TzifBytes({}, {}, {{32400, false, "JST"}}, "JST-9"), &err)) << err;
  ASSERT_TRUE(newYork.ParseRule("EST5EDT,M3.2.0,M11.1.0", &err)) << err;
  EXPECT_EQ(sydney.At(1767225600).offsetSeconds, 11 * 3600);  // 2026-01-01: summer
  EXPECT_EQ(sydney.At(1782000000).offsetSeconds, 10 * 3600);  // June: winter
  EXPECT_EQ(sydney.At(1782000000).abbreviation, "AEST");
  EXPECT_EQ(tokyo.At(1782000000).offsetSeconds, 9 * 3600);
  EXPECT_EQ(tokyo.At(1782000000).abbreviation, "JST");
  EXPECT_EQ(newYork.At(1767225600).offsetSeconds, -5 * 3600);
  EXPECT_EQ(newYork.At(1782000000).offsetSeconds, -4 * 3600);
  EXPECT_EQ(newYork.At(1782000000).abbreviation, "EDT");
  // <+0330>-3:30: a quoted name and minutes.
  TimeZone tehran;
  ASSERT_TRUE(tehran.ParseRule("<+0330>-3:30", &err)) << err;
  EXPECT_EQ(tehran.At(0).offsetSeconds, 3 * 3600 + 1800);
  EXPECT_EQ(tehran.At(0).abbreviation, "+0330");
  EXPECT_FALSE(tehran.ParseRule("CET-1CEST,M13.5.0,M10.5.0", &err));
  EXPECT_FALSE(tehran.Parse("TZif2 and then nothing", &err));
  EXPECT_NE(err.find("not a zoneinfo file"), std::string::npos) << err;
}

TEST(TimeZone, UnknownZonesAndMissingDataAreSaid) {
  zw::testing::MemEnv env;
  TimeZone zone;
  std::string err;
  EXPECT_FALSE(LoadTimeZone(env, "Europe/Berlin", &zone, &err));
  EXPECT_NE(err.find("--tz 'Europe/Berlin': no time zone data; set TZDIR"), std::string::npos) << err;
  env.variables["TZDIR"] = env.Sub("zoneinfo");
  env.WriteFile(env.Sub("zoneinfo/Europe/Berlin"),
                testing::TzifBytes({}, {}, {{3600, false, "CET"}}, "CET-1CEST,M3.5.0,M10.5.0/3"));
  env.WriteFile(env.Sub("zoneinfo/Europe/Bern"), "not a zone");
  ASSERT_TRUE(LoadTimeZone(env, "Europe/Berlin", &zone, &err)) << err;
  EXPECT_EQ(zone.At(kSpring2026).abbreviation, "CEST");
  EXPECT_FALSE(LoadTimeZone(env, "Europe/Berln", &zone, &err));
  EXPECT_NE(err.find("--tz 'Europe/Berln': no such zone in " + env.Sub("zoneinfo") +
                     "; did you mean Europe/Berlin"),
            std::string::npos)
      << err;
  EXPECT_FALSE(LoadTimeZone(env, "Europe/Bern", &zone, &err));
  EXPECT_NE(err.find("not a zoneinfo file"), std::string::npos) << err;
  EXPECT_FALSE(LoadTimeZone(env, "../etc/passwd", &zone, &err));
  EXPECT_NE(err.find("not a zone name"), std::string::npos) << err;
}

}  // namespace
}  // namespace zw::tool
