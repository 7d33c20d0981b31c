// The whole conversion against reference files in an installation folder.
#include "sked/schedule_parser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "refdata/geo_test_util.h"
#include "testing/mem_env.h"
#include "testing/test_util.h"

namespace zw {
namespace {

const std::string kFixture = std::string(ZW_SKED_TESTDATA_DIR) + "/yske_small.txt";

// Region 1: a box around Europe (lon -30..50 degrees, lat 33..70 degrees N);
// the other six blocks are empty.
std::string WmoRegionsBytes() {
  // Positions are minutes of arc, east and south positive: 30 degrees W is -1800, 70 degrees N is
  // -4200. The blocks of zeros hold no outline, so no position can fall in regions 2 to 7 by
  // outline.
  return testing::RegionBlock(0, {{{-1800, -4200}, {3000, -4200}, {3000, -1980}, {-1800, -1980}}}) +
         std::string(6 * 1120, '\0');
}

class ConvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workDir = env.Sub("Data/Skedwise");
    env.WriteFile(env.Sub("Data/Skedwise/InputList/YSKElist.txt"), testing::ReadFile(kFixture));
    ASSERT_FALSE(testing::ReadFile(kFixture).empty()) << kFixture;
  }
  // Called by the test and not by SetUp, so that a test can also convert with no reference files
  // at all.
  void WriteReferenceData() {
    env.WriteFile(env.Sub("Data/LanguageList.txt"),
              "/ code3 code2 number name\r\n"
              "eng en   1 English\r\n"
              "ger de  22 German\r\n"
              "rus ru  40 Russian\r\n");
    env.WriteFile(env.Sub("Data/CountryList.txt"),
              "deu de 276 Germany\r\n"
              "gbr gb 826 United Kingdom\r\n"
              "jpn jp 392 Japan\r\n"
              "rus ru 643 Russian Federation\r\n"
              "sgp sg 702 Singapore\r\n"
              "usa us 840 United States\r\n");
    // Code sng is not in the country list, which has sgp; the shared name Singapore leads to
    // number 702. Nowhere Land has no such match.
    env.WriteFile(env.Sub("Data/Skedwise/InputList/ADM-List.txt"),
              "sng   0 Singapore\r\n"
              "xyz   1 Nowhere Land\r\n");
    // The numbers are longitude, latitude, country and region: Berlin's 804 is 13 degrees 24
    // minutes E, -3151 is 52 degrees 31 minutes N.
    env.WriteFile(env.Sub("Data/CityList.bin"),
              testing::CityBytes({testing::MakeCity("Berlin", 804, -3151, 276, 1),
                                  testing::MakeCity("Greenville", -4642, -2136, 840, 4),
                                  testing::MakeCity("Kranji", 6224, -85, 702, 5)}));
    env.WriteFile(env.Sub("Data/WmoRegions.bin"), WmoRegionsBytes());
  }
  ListCounts Convert() {
    // The context is local, but the records go into the fixture's table, so Find can read them
    // after the return.
    SkedContext ctx{{env, env.root(), workDir, table, view, {}, nullptr, env.ProcessorCount() - 1, env},
                    {}, ref};
    std::strcpy(ctx.season.seasonCodeAsIs, "b12");
    std::strcpy(ctx.season.seasonCode, "B12");
    return RunScheduleConversion(ctx);
  }
  // The start minute is part of the key because a transmission across midnight leaves two records
  // on one frequency. Gives the first match or null, so callers check before they dereference.
  const FrqRecord* Find(uint32_t khz, uint32_t start) const {
    for (int i = 0; i < table.Count(); ++i)
      if (table[i].frequencyHz.get() == khz * 1000 && table[i].startMinute() == start) return &table[i];
    return nullptr;
  }

  testing::MemEnv env;
  std::string workDir;
  RefTables ref;
  FrqTable table;
  NullRunView view;
};

TEST_F(ConvertTest, ConvertsTheListAgainstTheReferenceData) {
  WriteReferenceData();
  ListCounts c = Convert();
  EXPECT_EQ(c.linesRead, 11);
  EXPECT_EQ(c.dataLines, 8);
  // One more than the data lines: the 9540 kHz transmission from 23:00 to 01:00 is split at
  // midnight.
  EXPECT_EQ(c.recordsTaken, 9);
  EXPECT_EQ(c.reportLines, 1);
  ASSERT_EQ(table.Count(), 9);

  const FrqRecord* dw = Find(6005, 720);
  ASSERT_NE(dw, nullptr);
  EXPECT_STREQ(dw->stationName, "Deutsche Welle");
  EXPECT_EQ(dw->countryNumber(), 276);
  EXPECT_EQ(dw->longitudeMin.get(), 774);
  EXPECT_EQ(dw->latitudeMin.get(), -3158);
  // Region 1 comes from the outline: 774 lies within -1800..3000 and -3158 within -4200..-1980.
  EXPECT_EQ(dw->region(), 1u);
  EXPECT_STREQ(dw->callSign, "DW");

  const FrqRecord* drm = Find(7425, 360);
  ASSERT_NE(drm, nullptr);
  EXPECT_STREQ(drm->stationName, "Radio Japan");
  EXPECT_STREQ(drm->languageName, "English");
  // The low ten bits are the country, 392 = 0x188; language 1 adds 0x400, which gives the final
  // 0x588.
  EXPECT_EQ(drm->drmWord.get(), 0x10080588u);  // country 392, language 1, audio mode 1, coding 1
  EXPECT_EQ(drm->drmMarker, 8);
  EXPECT_EQ(drm->region(), 0u);  // Japan lies outside the one region outline

  // Across midnight: both parts are placed from the city list.
  const FrqRecord* voaLate = Find(9540, 1380);
  const FrqRecord* voaEarly = Find(9540, 0);
  ASSERT_NE(voaLate, nullptr);
  ASSERT_NE(voaEarly, nullptr);
  EXPECT_EQ(voaLate->endMinute(), 1440u);
  EXPECT_EQ(voaEarly->endMinute(), 60u);
  for (const FrqRecord* voa : {voaLate, voaEarly}) {
    EXPECT_EQ(voa->longitudeMin.get(), -4642) << voa->startMinute();
    EXPECT_EQ(voa->latitudeMin.get(), -2136) << voa->startMinute();
    // The position lies west of the only outline, so 4 is the region stored with Greenville in the
    // city list.
    EXPECT_EQ(voa->region(), 4u) << voa->startMinute();
    EXPECT_EQ(voa->countryNumber(), 840) << voa->startMinute();
    EXPECT_STREQ(voa->stationName, "Voice of America");
  }

  const FrqRecord* mayak = Find(15120, 0);
  ASSERT_NE(mayak, nullptr);
  EXPECT_STREQ(mayak->stationName, "Radio Mayak");
  EXPECT_STREQ(mayak->siteName, "Moscow");
  // A full day ends at 1440, not 0, and stays one record.
  EXPECT_EQ(mayak->endMinute(), 1440u);
  EXPECT_EQ(mayak->countryNumber(), 643);

  const FrqRecord* bbc = Find(5975, 1080);
  ASSERT_NE(bbc, nullptr);
  EXPECT_STREQ(bbc->stationName, "BBC WORLD SERVICE");
  EXPECT_STREQ(bbc->siteName, "Norwich");
  // Norwich is not in the city list, so 77, 1 degree 17 minutes E, cannot come from there.
  EXPECT_EQ(bbc->longitudeMin.get(), 77);

  // Country through the ADM list, then placed from the city list of that country.
  const FrqRecord* kbs = Find(6070, 780);
  ASSERT_NE(kbs, nullptr);
  EXPECT_EQ(kbs->countryNumber(), 702);
  EXPECT_EQ(kbs->longitudeMin.get(), 6224);
  EXPECT_STREQ(kbs->stationName, "KBS World Radio");
  EXPECT_STREQ(kbs->callSign, "KBS");

  const FrqRecord* lost = Find(9999, 600);
  ASSERT_NE(lost, nullptr);
  // An unresolved location costs no record: it is stored with country 0 and position 0, and its
  // line goes to the report.
  EXPECT_EQ(lost->countryNumber(), 0);
  EXPECT_EQ(lost->longitudeMin.get(), 0);

  const FrqRecord* taiwan = Find(11800, 120);
  ASSERT_NE(taiwan, nullptr);
  EXPECT_STREQ(taiwan->stationName, "Radio Taiwan Internat. (KEBR)");
  EXPECT_EQ(taiwan->longitudeMin.get(), -4845);
  EXPECT_EQ(taiwan->latitudeMin.get(), -1638);

  // The report holds the Atlantis line as read, its carriage return removed.
  std::string list = testing::ReadFile(kFixture);
  // The blank before 9999 belongs to the line, as the frequency is right-aligned in columns 0-4;
  // the expected text must start with it.
  size_t at = list.find(" 9999 ");
  ASSERT_NE(at, std::string::npos);
  std::string expected = list.substr(at, list.find("\r\n", at) - at) + "\n";
  EXPECT_EQ(env.ReadFile(env.Sub("Data/Skedwise/InputList/YSKEMissingLocations.txt")), expected);
}

TEST_F(ConvertTest, WithoutAnyReferenceFileEveryDataLineIsStillConverted) {
  ListCounts c = Convert();
  EXPECT_EQ(c.dataLines, 8);
  EXPECT_EQ(table.Count(), 9);
  // Without reference tables nothing is reported, though the Voice of America record below has
  // neither country nor position.
  EXPECT_EQ(c.reportLines, 0);
  EXPECT_EQ(env.ReadFile(env.Sub("Data/Skedwise/InputList/YSKEMissingLocations.txt")), "");
  const FrqRecord* drm = Find(7425, 360);
  ASSERT_NE(drm, nullptr);
  EXPECT_EQ(drm->drmWord.get(), 0x10080188u);  // no language list: language 0 (country 392)
  EXPECT_EQ(drm->countryNumber(), 392);                // the fixed codes still resolve
  const FrqRecord* voa = Find(9540, 0);
  ASSERT_NE(voa, nullptr);
  EXPECT_EQ(voa->countryNumber(), 0);
  EXPECT_EQ(voa->longitudeMin.get(), 0);
  // Deutsche Welle loses its region 1 too, since the outlines are absent.
  for (int i = 0; i < table.Count(); ++i) EXPECT_EQ(table[i].region(), 0u);
}

}  // namespace
}  // namespace zw
