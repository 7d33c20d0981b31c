// Names and UTF-8 in what frqdb shows: the Windows-1252 table, dump with and
// without the installation's lists, the now listing and the csv and geojson
// exports, all over the small database.
#include "frqdb_tool/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "testing/mem_env.h"
#include "frqdb_tool/commands.h"
#include "common/cp1252.h"
#include "frqdb_tool/small_db_test_util.h"

namespace zw::tool {
namespace {

TEST(Cp1252, EveryByteIsOneCharacterAndDecodesBack) {
  // Bytes as stored and what they are in UTF-8.
  const struct {
    // Unsigned, because values such as 0x80 do not fit a signed char in a braced initialiser, and
    // so that int{k.byte} prints 128 rather than a negative number.
    unsigned char byte;
    const char* utf8;
  } known[] = {
      {0x41, "A"},           {0x80, "\xE2\x82\xAC"},  // euro sign
      {0x81, "\xC2\x81"},    // undefined: its C1 code point
      {0x8A, "\xC5\xA0"},    {0x92, "\xE2\x80\x99"},  // S caron, right quote
      {0x9F, "\xC5\xB8"},    {0xA0, "\xC2\xA0"},      // Y diaeresis, no-break space
      {0xE9, "\xC3\xA9"},    {0xFF, "\xC3\xBF"},      // e acute, y diaeresis
  };
  for (const auto& k : known)
    EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(k.byte))), k.utf8) << int{k.byte};
  // Collects the decoded code points; 256 different ones at the end prove that no two bytes share
  // a character, so the conversion loses nothing.
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    const std::string utf8 = Cp1252ToUtf8(std::string(1, static_cast<char>(b)));
    size_t at = 0;
    const char32_t cp = NextUtf8OrCp1252(utf8, &at);
    // The decoder must use up the whole string: for byte 0x80 the UTF-8 is three bytes long, so at
    // ends at 3. Stopping at 1 would mean the sequence was read as single Windows-1252 bytes.
    EXPECT_EQ(at, utf8.size()) << b;  // one well-formed character
    EXPECT_EQ(cp, FromCp1252(static_cast<unsigned char>(b))) << b;
    seen.insert(cp);
  }
  EXPECT_EQ(seen.size(), 256u);
  // Bytes that are no UTF-8 are read as Windows-1252.
  size_t at = 0;
  // 0x80 cannot start a UTF-8 sequence, so it is taken alone as the euro sign, U+20AC.
  EXPECT_EQ(NextUtf8OrCp1252("\x80\x41", &at), char32_t{0x20AC});
  // Counts characters, not bytes: five letters, two spaces, the euro sign and the e acute make 9,
  // while the string is 12 bytes long.
  EXPECT_EQ(Utf8Length("Paris \xE2\x82\xAC \xC3\xA9"), 9u);
}

struct Outcome {
  int status;
  std::string out, err;
};

// Gives each test its own in-memory environment holding the small database and both lists, so a
// file or variable that one test sets does not reach the next.
class SmallInstallation : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.WriteFile(Db(), testing::SmallDatabaseBytes());
    env_.WriteFile(env_.Sub("inst/Data/CountryList.txt"), testing::SmallCountryList());
    env_.WriteFile(env_.Sub("inst/Data/LanguageList.txt"), testing::SmallLanguageList());
    env_.installDir = env_.Sub("inst");
  }
  std::string Db() const { return env_.Sub("small.bin"); }
  // Runs the tool inside the test process and captures both streams. The arguments start at the
  // command's name, with no program name before it.
  Outcome Frqdb(const Args& args) {
    std::ostringstream out, err;
    ToolIo io{out, err, env_};
    const int status = ToolMain(args, io);
    return {status, out.str(), err.str()};
  }
  zw::testing::MemEnv env_;
};

// Record 6 of the dump: Paris, country 250, site "Paris \x80 \xE9" as stored.
std::string Block(const std::string& dump, int record) {
  // The newline belongs to the search text: without it, looking for record 1 could stop at "record
  // 10".
  const std::string title = "record " + std::to_string(record) + "\n";
  const size_t at = dump.find(title);
  // The block ends before the next record's title. For the last record the inner find gives npos,
  // and the oversized length left after subtracting at makes substr run to the end of the dump.
  return at == std::string::npos ? "" : dump.substr(at, dump.find("\nrecord ", at) - at);
}

TEST_F(SmallInstallation, DumpShowsNamesInUtf8OrAsStored) {
  Outcome text = Frqdb({"dump", Db()});
  ASSERT_EQ(text.status, kExitOk) << text.err;
  EXPECT_EQ(text.err, "");
  const std::string paris = Block(text.out, 6);
  EXPECT_NE(paris.find("  siteName         \"Paris \xE2\x82\xAC \xC3\xA9\"\n"), std::string::npos) << paris;
  EXPECT_NE(paris.find("  countryNumber    250\n  country          \"France\"\n"), std::string::npos)
      << paris;
  // The hex escape ends by itself here because "t" is no hex digit; a letter from a to f after it
  // would be swallowed.
  EXPECT_NE(Block(text.out, 8).find("  country          \"C\xC3\xB4te d'Ivoire\"\n"), std::string::npos);
  EXPECT_NE(Block(text.out, 9).find("  languageNumber   2\n  language         \"German\"\n"),
            std::string::npos);

  Outcome stored = Frqdb({"dump", Db(), "--encoding", "cp1252"});
  EXPECT_NE(Block(stored.out, 6).find("  siteName         \"Paris \x80 \xE9\"\n"), std::string::npos);
  EXPECT_NE(Block(stored.out, 8).find("\"C\xF4te d'Ivoire\""), std::string::npos);

  Outcome csv = Frqdb({"dump", Db(), "--format", "csv"});
  EXPECT_NE(csv.out.find(",countryNumber,country,"), std::string::npos);
  EXPECT_NE(csv.out.find(",Paris \xE2\x82\xAC \xC3\xA9,"), std::string::npos);
  EXPECT_NE(csv.out.find(",250,France,"), std::string::npos);

  // JSON: UTF-8 whatever --encoding says, written in ASCII escapes.
  Outcome json = Frqdb({"dump", Db(), "--format", "json", "--encoding", "cp1252"});
  EXPECT_NE(json.out.find("\"siteName\": \"Paris \\u20AC \\u00E9\""), std::string::npos);
  EXPECT_NE(json.out.find("\"countryNumber\": 250,\n    \"country\": \"France\""), std::string::npos);
  // Looks for any one of the three bytes, not for the sequence: the stored euro sign, the UTF-8
  // lead byte of the e acute and its stored form must all be absent.
  EXPECT_EQ(json.out.find_first_of("\x80\xC3\xE9"), std::string::npos);
}

TEST_F(SmallInstallation, StatsAndDiffNameTheCountries) {
  Outcome stats = Frqdb({"stats", Db()});
  EXPECT_NE(stats.out.find("\n  250 France "), std::string::npos) << stats.out;
  EXPECT_NE(stats.out.find("\n  384 C\xC3\xB4te d'Ivoire "), std::string::npos) << stats.out;
  EXPECT_NE(stats.out.find("\n  643 "), std::string::npos) << stats.out;  // not in the list

  // Paris moved to country 826: record 6's modeWord, bytes 250-251.
  std::string bytes = testing::SmallDatabaseBytes();
  // Records are 348 bytes apart, so record 6 starts at 2088 and the two bytes are 2338 and 2339,
  // low byte first: 826 is 0x033A, stored as 3A 03.
  bytes[6 * 348 + 250] = static_cast<char>(826 & 0xFF);
  bytes[6 * 348 + 251] = static_cast<char>(826 >> 8);
  env_.WriteFile(env_.Sub("moved.bin"), bytes);
  Outcome diff = Frqdb({"diff", Db(), env_.Sub("moved.bin")});
  EXPECT_EQ(diff.status, kExitDiffer);
  EXPECT_NE(diff.out.find("~ 9400 kHz 06:00-07:00 daily \"Edge31\" (France): "), std::string::npos)
      << diff.out;
  EXPECT_NE(diff.out.find("; countryNumber 250 (France) -> 826 (United Kingdom)"), std::string::npos)
      << diff.out;
}

TEST_F(SmallInstallation, WithoutTheListsNumbersAndOneWarning) {
  Outcome r = Frqdb({"dump", Db(), "--install-dir", env_.Sub("nowhere"), "--format", "csv"});
  ASSERT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.err.find("frqdb dump: warning: no names in "), 0u) << r.err;
  // The first newline must be the last character. An empty err would pass this check too, as both
  // sides would be npos; the check before it rules that out.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
  // Without the lists the csv drops the country column altogether, while the country number stays
  // in its own column.
  EXPECT_EQ(r.out.find(",country,"), std::string::npos);
  EXPECT_NE(r.out.find(",250,"), std::string::npos);
}

TEST_F(SmallInstallation, NowListsWhatIsOnTheAirByFrequency) {
  Outcome r = Frqdb({"now", Db(), "--at", "Mon 06:30", "--near", "51.5,-0.12"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // The whole text is compared, so spacing counts. Edge31 ends at 07:00, hence 0:30 left at 06:30;
  // the two daily 00:00-24:00 broadcasts have no end to count to and leave that cell blank. France
  // fits its column, longer names give way to codes such as GBR, and 643, not in the list, stays a
  // number.
  EXPECT_EQ(r.out,
            "Mon 06:30 UTC: 5 broadcasts on the air\n"
            "     kHz UTC         days  station language country site       kW   km left\n"
            "     603 00:00-24:00 daily Tower   German   GBR                     29\n"
            "    6000 00:00-24:00 daily AllDay\n"
            "9399.999 06:00-07:00 daily Below31          643                   2499 0:30\n"
            "    9400 06:00-07:00 daily Edge31           France  Paris \xE2\x82\xAC \xC3\xA9 500  343 0:30\n"
            "    9900 06:00-07:00 Mo-Fr Top31   German   CIV                        0:30\n");
  std::istringstream lines(r.out);
  // Measured in characters, since the Paris line has more bytes than columns. 80 is the width used
  // when the output has no terminal.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(Utf8Length(line), 80u) << line;

  // --now is the run's time: SOURCE_DATE_EPOCH, Sunday 22:00.
  env_.variables["SOURCE_DATE_EPOCH"] = "1386540000";
  // Neither --at nor --now is given, so this also covers the default moment. Without --near and
  // --tz the header has no distance or local time columns.
  Outcome now = Frqdb({"now", Db(), "--format", "csv"});
  EXPECT_EQ(now.out.substr(0, now.out.find('\n')),
            "frequencyKhz,start,end,days,dayDigits,stationName,callSign,languageName,languageNumber,"
            "language,countryNumber,country,siteName,powerKw,powerAtLeast,latitude,longitude,region,"
            "minutesLeft");
  EXPECT_NE(now.out.find("\n11700,21:30,22:30,Su,1,SunNight,"), std::string::npos) << now.out;
  EXPECT_EQ(std::count(now.out.begin(), now.out.end(), '\n'), 4);  // AllDay, Tower, SunNight
}

TEST_F(SmallInstallation, ExportWritesCsvAndGeoJson) {
  Outcome csv = Frqdb({"export", Db(), "--to", "csv", "-o", env_.Sub("out.csv"), "--band", "31m"});
  ASSERT_EQ(csv.status, kExitOk) << csv.err;
  EXPECT_EQ(csv.out, env_.Sub("out.csv") + ": 4 records selected, written as csv\n");
  const std::string rows = env_.ReadFile(env_.Sub("out.csv"));
  // The empty cells after Edge31 are the call sign and the record's own language text; the 0 is
  // the language number, and the empty cell after it is the list's name for that number.
  EXPECT_NE(rows.find("\n9400,06:00,07:00,daily,1234567,Edge31,,,0,,250,France,Paris \xE2\x82\xAC \xC3\xA9,500,0,48.85,2.35,0\n"),
            std::string::npos)
      << rows;

  Outcome geo = Frqdb({"export", Db(), "--to", "geojson", "-o", env_.Sub("out.geojson")});
  ASSERT_EQ(geo.status, kExitOk) << geo.err;
  const std::string json = env_.ReadFile(env_.Sub("out.geojson"));
  // rfind with position 0 can match only at the very start, which makes this a test of the opening
  // text.
  EXPECT_EQ(json.rfind("{\"type\": \"FeatureCollection\", \"features\": [", 0), 0u);
  // The three positioned records, [lon, lat], frequency order.
  const size_t tower = json.find("\"coordinates\": [-0.25, 51.75]");
  const size_t paris = json.find("\"coordinates\": [2.35, 48.85]");
  const size_t moscow = json.find("\"coordinates\": [37.6, 55.75]");
  // Each position is checked against npos first: npos is the largest value, so a missing Paris
  // would still satisfy moscow < paris.
  EXPECT_TRUE(tower != std::string::npos && moscow != std::string::npos && paris != std::string::npos &&
              tower < moscow && moscow < paris)
      << json;
  EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 5);  // opening, 3 features, closing

  Outcome wrong = Frqdb({"export", Db(), "--to", "xml", "-o", env_.Sub("x")});
  EXPECT_EQ(wrong.status, kExitTrouble);
  EXPECT_NE(wrong.err.find("--to 'xml': unknown format (csv, geojson"), std::string::npos) << wrong.err;
  // A refused format must leave no output file behind, not even an empty one.
  EXPECT_FALSE(env_.FileExists(env_.Sub("x")));
}

}  // namespace
}  // namespace zw::tool
