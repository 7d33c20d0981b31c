// The record filter over the small database: each case a command line and
// the stations it selects (file order unless sorted), or the error it gives.
#include "frqdb_tool/record_filter.h"

#include <gtest/gtest.h>

#include "common/strings.h"
#include "testing/mem_env.h"
#include "frqdb_tool/commands.h"
#include "frqdb_tool/small_db_test_util.h"

namespace zw::tool {
namespace {

struct Selection {
  std::string stations;  // "A,B"; empty when the filter was refused
  std::string err;
};

Selection Select(const Args& args, const Names& names, zw::testing::MemEnv& env) {
  static const DbFile db = testing::SmallDatabase();
  RecordFilter f;
  std::string err;
  const auto notFilter = [](const Operand& a, std::string* why) {
    *why = "not a filter option: " + a.text;
    return false;
  };
  if (!ParseArguments(FilterOptions(&f), args, notFilter, &err)) return {"", err};
  if (!ResolveFilter(env, names, {&db}, &f, &err)) return {"", err};
  std::string out;
  for (const SelectedRecord& s : SelectRecords({&db}, f, names)) {
    if (!out.empty()) out += ',';
    out += FieldView(s.record->stationName);
  }
  return {out, ""};
}

TEST(RecordFilter, SelectsByTimeBandPlaceAndNames) {
  zw::testing::MemEnv env;  // its clock: Thursday 2013-12-05 18:24:49 UTC
  env.WriteFile(env.Sub("inst/Data/CountryList.txt"), testing::SmallCountryList());
  env.WriteFile(env.Sub("inst/Data/LanguageList.txt"), testing::SmallLanguageList());
  Names names;
  std::string warning;
  ASSERT_TRUE(names.Load(env, env.Sub("inst"), &warning)) << warning;
  // SOURCE_DATE_EPOCH: Sunday 2013-12-08 22:00 UTC.
  env.variables["SOURCE_DATE_EPOCH"] = "1386540000";

  const std::string every =
      "MonEve,TueMorn,Across,AllDay,NoTimes,Edge31,Below31,Top31,Tower,SunNight,Weekend";
  struct Case {
    Args args;
    std::string want;  // stations, or the start of the error
  } cases[] = {
      {{}, every},
      // Midnight: the two halves of one transmission, and one record across it.
      {{"--at", "Mon 23:00"}, "MonEve,AllDay,Tower"},
      {{"--at", "mon 22:00"}, "MonEve,AllDay,Tower"},  // the start is on the air
      {{"--at", "Tue 00:00"}, "TueMorn,AllDay,Tower"},  // 24:00 is not
      {{"--at", "Thu 07:00"}, "AllDay,Tower"},           // nor any other end
      {{"--at", "Tue 01:59"}, "TueMorn,AllDay,Tower"},
      {{"--at", "Sat 23:30"}, "Across,AllDay,Tower"},
      {{"--at", "Sun 00:30"}, "Across,AllDay,Tower"},   // the morning after Saturday
      {{"--at", "Sat 00:30"}, "AllDay,Tower"},
      // The lists' days: 1 is Sunday, 7 Saturday; "17" is the weekend and
      // "23456" Monday to Friday.
      {{"--at", "Sat 08:30"}, "AllDay,Tower,Weekend"},
      {{"--at", "sunday 08:30"}, "AllDay,Tower,Weekend"},
      {{"--at", "Mo 08:30"}, "AllDay,Tower"},
      {{"--at", "Fri 08:30"}, "AllDay,Tower"},
      {{"--at", "Mon 06:30"}, "AllDay,Edge31,Below31,Top31,Tower"},
      {{"--at", "Sat 06:30"}, "AllDay,Edge31,Below31,Tower"},
      // Days: none set is every day; without DAY, the run's day (Sunday, not
      // the env's Thursday, when Top31 is on too).
      {{"--at", "Thu 06:30"}, "AllDay,Edge31,Below31,Top31,Tower"},
      {{"--at", "Sun 06:30"}, "AllDay,Edge31,Below31,Tower"},
      {{"--at", "06:30"}, "AllDay,Edge31,Below31,Tower"},
      {{"--now"}, "AllDay,Tower,SunNight"},  // NoTimes (start = end) never
      // Band edges.
      {{"--band", "31m"}, "MonEve,TueMorn,Edge31,Top31"},
      {{"--band", "31 M"}, "MonEve,TueMorn,Edge31,Top31"},
      {{"--band=31m"}, "MonEve,TueMorn,Edge31,Top31"},
      {{"--band", "MW"}, "NoTimes,Tower"},
      {{"--band", "LW"}, ""},
      {{"--khz", "9399.999-9400"}, "Edge31,Below31"},
      {{"--khz", "9400-9900", "--at", "Fri 06:00"}, "Edge31,Top31"},
      // Distance from London: Paris 343.13 km, St Albans 29.2 km.
      {{"--near", "51.5,-0.12", "--within", "343.2"}, "Edge31,Tower"},
      {{"--near", "51.5,-0.12", "--within", "343.0"}, "Tower"},
      {{"--near", "51.5,-0.12", "--sort", "km"},
       "Tower,Edge31,Below31,MonEve,TueMorn,Across,AllDay,NoTimes,Top31,SunNight,Weekend"},
      {{"--sort", "khz", "--band", "SW"},
       "AllDay,Across,Below31,Edge31,MonEve,TueMorn,Top31,SunNight,Weekend"},
      // Names and numbers.
      {{"--country", "France"}, "Edge31"},
      {{"--country", "250"}, "Edge31"},
      {{"--country", "gbr"}, "Tower"},
      {{"--country", "C\xC3\xB4te d'ivoire"}, "Top31"},  // UTF-8, as typed
      {{"--country", "643"}, "Below31"},
      {{"--language", "german"}, "Top31,Tower"},  // the record's text; the list's number 2
      {{"--language", "de"}, "Top31,Tower"},
      {{"--region", "1"}, "Top31"},
      {{"--region", "africa"}, "Top31"},
      // One language by either list's name: the record's "Farsi", the list's "Persian".
      {{"--language", "Persian"}, "Weekend"},
      {{"--language", "farsi"}, "Weekend"},
      {{"--language", "fa"}, "Weekend"},
      {{"--station", "31"}, "Edge31,Below31,Top31"},
      {{"--station", "eve"}, "MonEve"},
      // At the top of the field (6553.5 kW here) it may be any more.
      {{"--min-kw", "500", "--band", "SW"}, "Edge31,Weekend"},
      {{"--min-kw", "10000"}, "Weekend"},
      // Refused.
      {{"--within", "10"}, "--within needs --near"},
      {{"--sort", "km"}, "--sort km needs --near"},
      {{"--band", "32m"}, "--band '32m': no such band"},
      {{"--at", "Xyz 10:00"}, "--at 'Xyz 10:00': the day is one of"},
      {{"--at", "24:00"}, "--at '24:00': not a time"},
      {{"--at", "Mon"}, "--at 'Mon': not a time"},
      {{"--khz", "9900-9400"}, "--khz '9900-9400': not a range"},
      {{"--near", "91,0"}, "--near '91,0': not LAT,LON"},
      {{"--country", "Atlantis"}, "--country 'Atlantis': no such country"},
      {{"--language", "Klingon"}, "--language 'Klingon': no such language"},
      {{"--region", "9"}, "--region '9': a WMO region is 0 to 7"},
      {{"--station", "Nowhere"}, "--station 'Nowhere': no station"},
      {{"--min-kw", "lots"}, "--min-kw 'lots': not a power"},
      {{"--now", "--at", "10:00"}, "--now and --at"},
      {{"--khz"}, "--khz needs a value"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    const Selection s = Select(c.args, names, env);
    if (c.want.rfind("--", 0) == 0) {
      EXPECT_EQ(s.err.rfind(c.want, 0), 0u) << shown << "-> " << s.err << " / " << s.stations;
    } else {
      EXPECT_EQ(s.err, "") << shown;
      EXPECT_EQ(s.stations, c.want) << shown;
    }
  }
}

TEST(RecordFilter, CountryNameNeedsTheList) {
  zw::testing::MemEnv env;
  const Selection s = Select({"--country", "France"}, Names(), env);
  EXPECT_NE(s.err.find("no country list"), std::string::npos) << s.err;
  EXPECT_EQ(Select({"--country", "250"}, Names(), env).stations, "Edge31");
}

}  // namespace
}  // namespace zw::tool
