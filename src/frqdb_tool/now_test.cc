// frqdb now over the small database: a table of command lines and what the
// answer must hold, line by line, in the text that a listener reads.
#include <gtest/gtest.h>

#include <sstream>

#include "common/cp1252.h"
#include "testing/mem_env.h"
#include "frqdb_tool/commands.h"
#include "frqdb_tool/small_db_test_util.h"
#include "frqdb_tool/tzif_test_util.h"

namespace zw::tool {
namespace {

struct Outcome {
  int status;
  std::string out, err;
};

class NowOnTheSmallDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two broadcasts across midnight as the converters store them: every
    // night 22:00-02:00 (joined again), and Sunday 23:00-01:00 with both
    // records on Sunday (kept as stored: the part after midnight is on Sunday
    // morning, not on the Monday after).
    std::string bytes = testing::SmallDatabaseBytes();
    for (const FrqRecord& r : {testing::SmallRecord("Night", 5975000, 1320, 1440, "1234567"),
                               testing::SmallRecord("Night", 5975000, 0, 120, "1234567"),
                               testing::SmallRecord("Sunday", 5990000, 1380, 1440, "1"),
                               testing::SmallRecord("Sunday", 5990000, 0, 60, "1")})
      bytes.append(reinterpret_cast<const char*>(r.bytes()), FrqRecord::kSize);
    env_.WriteFile(Db(), bytes);
    env_.WriteFile(env_.Sub("inst/Data/CountryList.txt"), testing::SmallCountryList());
    env_.WriteFile(env_.Sub("inst/Data/LanguageList.txt"), testing::SmallLanguageList());
    env_.installDir = env_.Sub("inst");
    // Tokyo: nine hours ahead all year; its days begin at 15:00 UTC.
    env_.WriteFile(env_.Sub("zoneinfo/Asia/Tokyo"),
                   testing::TzifBytes({}, {}, {{32400, false, "JST"}}, "JST-9"));
    env_.variables["TZDIR"] = env_.Sub("zoneinfo");
  }
  std::string Db() const { return env_.Sub("small.bin"); }
  Outcome Frqdb(Args args) {
    args.insert(args.begin(), {"now", Db()});
    std::ostringstream out, err;
    ToolIo io{out, err, env_};
    const int status = ToolMain(args, io);
    return {status, out.str(), err.str()};
  }
  zw::testing::MemEnv env_;  // its clock: Thursday 2013-12-05 18:24:49 UTC
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(NowOnTheSmallDatabase, AnswersAtAMomentInAWindowSoonAndForAStation) {
  struct Case {
    Args args;
    std::vector<std::string> want;  // the title, then each line's start, in order
  } cases[] = {
      // Sunday-first days: the weekend record ("17") on Saturday, Monday to
      // Friday ("23456") on Monday, neither the other way round.
      {{"--at", "Sat 08:30"},
       {"Sat 08:30 UTC: 3 broadcasts on the air", "  kHz UTC         days  station",
        "  603 00:00-24:00 daily Tower", " 6000 00:00-24:00 daily AllDay",
        "15400 08:00-09:00 Sa,Su Weekend Farsi                        \xE2\x89\xA5 6553 0:30"}},
      {{"--at", "Sun 08:59"}, {"Sun 08:59 UTC: 3 broadcasts on the air", "", "", "", "15400 08:00-09:00 Sa,Su Weekend"}},
      {{"--at", "Mon 06:30", "--khz", "9900-9900"},
       {"Mon 06:30 UTC: 1 broadcast on the air", "", "9900 06:00-07:00 Mo-Fr Top31"}},
      {{"--at", "Sat 06:30", "--khz", "9900-9900"}, {"Sat 06:30 UTC: 0 broadcasts on the air"}},
      // Across midnight one broadcast is one line, with the minutes left to
      // its end after midnight; MonEve and TueMorn are two stations.
      {{"--at", "Mon 23:30", "--khz", "5975-9500"},
       {"Mon 23:30 UTC: 3 broadcasts on the air", "", "5975 22:00-02:00 daily Night                            2:30",
        "6000 00:00-24:00 daily AllDay", "9500 22:00-24:00 Mo    MonEve                           0:30"}},
      {{"--at", "Tue 01:00", "--khz", "5975-9500"},
       {"Tue 01:00 UTC: 3 broadcasts on the air", "", "5975 22:00-02:00 daily Night                            1:00",
        "6000 00:00-24:00 daily AllDay", "9500 00:00-02:00 Tu    TueMorn                          1:00"}},
      {{"--at", "Sun 23:30", "--khz", "5990-5990"},
       {"Sun 23:30 UTC: 1 broadcast on the air", "", "5990 23:00-24:00 Su   Sunday "}},
      {{"--at", "Sun 00:30", "--khz", "5990-5990"},
       {"Sun 00:30 UTC: 1 broadcast on the air", "", "5990 00:00-01:00 Su   Sunday "}},
      // The window: what is on at any time in it, by start; across midnight.
      {{"--from", "Mon 21:00", "--to", "23:30", "--khz", "5000-9500"},
       {"Mon 21:00-23:30 UTC: 3 broadcasts on the air, by start", "", "6000 00:00-24:00 daily AllDay",
        "5975 22:00-02:00 daily Night", "9500 22:00-24:00 Mo    MonEve"}},
      {{"--from", "Sat 22:30", "--to", "00:30", "--band", "SW"},
       {"Sat 22:30 UTC to Sun 00:30 UTC: 4 broadcasts on the air, by start", "",
        "6000 00:00-24:00 daily AllDay", "5975 22:00-02:00 daily Night", "7300 23:00-01:00 Sa    Across",
        "5990 00:00-01:00 Su    Sunday"}},
      {{"--from", "Sun 21:00", "--to", "21:30", "--band", "SW"},
       {"Sun 21:00-21:30 UTC: 1 broadcast on the air, by start", "", "6000 00:00-24:00 daily AllDay"}},
      // Starting soon: a start, not the part after midnight of a broadcast
      // already on, nor what is on all day.
      {{"--at", "Sun 21:00", "--soon", "30"},
       {"Sun 21:00 UTC: 1 broadcast starting within 30 minutes", "", "11700 21:30-22:30 Su   SunNight                          0:30"}},
      {{"--at", "Mon 23:55", "--soon", "10", "--khz", "5975-6000"},
       {"Mon 23:55 UTC: 0 broadcasts starting within 10 minutes"}},
      {{"--at", "Mon 21:55", "--soon", "10", "--khz", "5975-5975"},
       {"Mon 21:55 UTC: 1 broadcast starting within 10 minutes", "", "5975 22:00-02:00 daily Night                            0:05"}},
      {{"--at", "Sat 07:00", "--soon", "60"},
       {"Sat 07:00 UTC: 1 broadcast starting within 60 minutes", "", "15400 08:00-09:00 Sa,Su Weekend"}},
      // One station's week, by time, whatever the clock says.
      {{"--station", "31"},
       {"\"31\": 3 broadcasts in the week, by start (UTC)", "", "9399.999 06:00-07:00 daily Below31",
        "    9400 06:00-07:00 daily Edge31", "    9900 06:00-07:00 Mo-Fr Top31"}},
      {{"--station", "night"},
       {"\"night\": 2 broadcasts in the week, by start (UTC)", "", "11700 21:30-22:30 Su    SunNight",
        " 5975 22:00-02:00 daily Night"}},
      // Tokyo's Tuesday morning is Monday evening in UTC: the times typed
      // are local, and local times stand beside UTC, across midnight.
      {{"--tz", "Asia/Tokyo", "--at", "Tue 07:30", "--khz", "5975-5975"},
       {"Mon 22:30 UTC, Tue 07:30 JST (Asia/Tokyo): 1 broadcast on the air", " kHz UTC         JST",
        "5975 22:00-02:00 07:00-11:00 daily Night"}},
      {{"--tz", "Asia/Tokyo", "--from", "Sun 06:00", "--to", "07:00", "--band", "SW"},
       {"Sat 21:00-22:00 UTC, Sun 06:00-07:00 JST (Asia/Tokyo): 1 broadcast on the air, by start",
        "", "6000 00:00-24:00 00:00-24:00 daily AllDay"}},  // all day in any zone
      // The system's zone: the test's is UTC.
      {{"--local", "--at", "Mon 06:30", "--khz", "9900-9900"},
       {"Mon 06:30 UTC, Mon 06:30 UTC: 1 broadcast on the air", " kHz UTC         UTC         days",
        "9900 06:00-07:00 06:00-07:00 Mo-Fr Top31"}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    const Outcome o = Frqdb(c.args);
    ASSERT_EQ(o.status, kExitOk) << shown << o.err;
    const std::vector<std::string> lines = Lines(o.out);
    ASSERT_EQ(lines.size(), c.want.size()) << shown << "\n" << o.out;
    for (size_t i = 0; i < c.want.size(); ++i)
      EXPECT_EQ(lines[i].rfind(c.want[i], 0), 0u) << shown << "line " << i << ":\n" << o.out;
  }
}

TEST_F(NowOnTheSmallDatabase, LinesFitTheTerminalOr80Columns) {
  // A record with long texts, on all day.
  std::string bytes = testing::SmallDatabaseBytes();
  FrqRecord wide = testing::SmallRecord("Radio Long Name International", 9410000, 0, 1440, "");
  std::strcpy(wide.siteName, "Santa Maria di Galeria");
  std::strcpy(wide.languageName, "English");
  std::strcpy(wide.callSign, "W1AW");
  wide.setCountryNumber(384);
  wide.power.set(5000);
  bytes.append(reinterpret_cast<const char*>(wide.bytes()), FrqRecord::kSize);
  env_.WriteFile(Db(), bytes);
  auto longest = [](const std::string& text) {
    size_t most = 0;
    for (const std::string& line : Lines(text)) most = std::max(most, Utf8Length(line));
    return most;
  };
  const Outcome pipe = Frqdb({"--at", "Mon 06:30", "--near", "51.5,-0.12", "--tz", "Asia/Tokyo"});
  EXPECT_LE(longest(pipe.out), 80u) << pipe.out;
  EXPECT_GE(longest(pipe.out), 70u) << pipe.out;  // the room is used
  EXPECT_NE(pipe.out.find("W1AW Radio"), std::string::npos) << pipe.out;  // the call sign first
  env_.stdoutColumns = 60;
  const Outcome narrow = Frqdb({"--at", "Mon 06:30", "--near", "51.5,-0.12"});
  EXPECT_LE(longest(narrow.out), 60u) << narrow.out;
  env_.stdoutColumns = 200;
  const Outcome terminal = Frqdb({"--at", "Mon 06:30"});
  EXPECT_NE(terminal.out.find("W1AW Radio Long Name International English  C\xC3\xB4te d'Ivoire  Santa Maria di Galeria 500"),
            std::string::npos)
      << terminal.out;
  env_.stdoutColumns.reset();
  const Outcome full = Frqdb({"--at", "Mon 06:30", "--near", "51.5,-0.12", "--wide"});
  EXPECT_GT(longest(full.out), 80u);
  EXPECT_NE(full.out.find("Santa Maria di Galeria"), std::string::npos) << full.out;
  // Cut texts end in an ellipsis; a cut country shows its code.
  EXPECT_NE(pipe.out.find("\xE2\x80\xA6"), std::string::npos) << pipe.out;
  const Outcome plain = Frqdb({"--at", "Mon 06:30"});
  EXPECT_LE(longest(plain.out), 80u) << plain.out;
  EXPECT_NE(plain.out.find(" CIV "), std::string::npos) << plain.out;
}

TEST_F(NowOnTheSmallDatabase, CsvAndJsonKeepDigitsAndMinutes) {
  const Outcome csv = Frqdb({"--at", "Sat 08:30", "--format", "csv", "--khz", "15400-15400"});
  ASSERT_EQ(csv.status, kExitOk) << csv.err;
  EXPECT_EQ(csv.out,
            "frequencyKhz,start,end,days,dayDigits,stationName,callSign,languageName,languageNumber,"
            "language,countryNumber,country,siteName,powerKw,powerAtLeast,latitude,longitude,region,"
            "minutesLeft\n"
            "15400,08:00,09:00,\"Sa,Su\",17,Weekend,,Farsi,0,Farsi,0,,,6553.5,1,,,0,30\n");
  // In the converters' grammar: after '=', and under a beginning of the name.
  EXPECT_EQ(Frqdb({"--at=Sat 08:30", "--format=csv", "--khz=15400-15400"}).out, csv.out);
  EXPECT_EQ(Frqdb({"--at", "Sat 08:30", "--form", "csv", "--kh", "15400-15400"}).out, csv.out);
  const Outcome json = Frqdb({"--at", "Tue 08:30", "--format", "json", "--khz", "5975-5975", "--tz", "Asia/Tokyo"});
  EXPECT_NE(json.out.find("\"at\": \"Mon 23:30 UTC, Tue 08:30 JST (Asia/Tokyo)\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"start\": \"22:00\", \"end\": \"02:00\", \"days\": \"daily\", \"dayDigits\": \"1234567\""),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"minutesLeft\": 150, \"localStart\": \"07:00\", \"localEnd\": \"11:00\""),
            std::string::npos)
      << json.out;
}

}  // namespace
}  // namespace zw::tool
