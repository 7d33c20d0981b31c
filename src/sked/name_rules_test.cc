#include "sked/name_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "common/strings.h"

namespace zw {
namespace {

FrqRecord Named(const char* station, const char* site = "") {
  FrqRecord r;
  CopyField(r.stationName, station);
  CopyField(r.siteName, site);
  return r;
}

std::string Station(const FrqRecord& r) { return std::string(FieldView(r.stationName)); }

struct ChainCase {
  const char* station;
  const char* expected;
};

class StationChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(StationChain, RewritesTheName) {
  FrqRecord r = Named(GetParam().station);
  ApplyNameRules(r);
  EXPECT_EQ(Station(r), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StationChain,
    ::testing::Values(
        ChainCase{"R.JAPAN", "Radio Japan"},
        ChainCase{"R.TAIWAN INT.", "Radio Taiwan International"},
        // The short row would give 32 characters, so the longer row fires.
        ChainCase{"R.TAIWAN INT.(KEBR)", "Radio Taiwan Internat. (KEBR)"},
        ChainCase{"R.PILIPINAS(r.Radyo Magasin)", "Radio Pilipinas, Radyo Magasin"},
        ChainCase{"R.PILIPINAS", "Radio Pilipinas"},
        ChainCase{"VOICE OF AMERICA", "Voice of America"},
        // Row 1 before row 2: the longer text first.
        ChainCase{"VOICE OF RUSSIA(V.of Mongolia)", "Voice of Russia (V.of Mongolia)"},
        // The first row that fires ends the chain, even with "R." still in it.
        ChainCase{"RADIO XYZ R.", "Radio XYZ R."},
        ChainCase{"ABC R.", "ABC Radio "},
        ChainCase{"R.X R.Y", "Radio X Radio Y"},
        ChainCase{"VO KURDISTAN TOILERS", ""},
        ChainCase{"XY VO KURDISTAN TOILERS", "XY "},
        ChainCase{"R.OESTERREICH INT.", "Radio \xD6stereich International"},
        ChainCase{"R.Algerienne Holy Qur`an", "Radio Algerienne Holy Qur`an"},
        ChainCase{"ERI (Dimtsi Hafash)", "ERI  (Dimtsi)h)"},
        ChainCase{"KTWR GUAM", "KTWR Guam"},
        // No row fires: unchanged, apart from the blank before "(".
        ChainCase{"Trans World", "Trans World"},
        ChainCase{"ABC(FM)", "ABC (FM)"},
        ChainCase{"ABC (FM)", "ABC (FM)"},
        ChainCase{"(FM) ABC", " (FM) ABC"},
        ChainCase{"A(B)C(D)", "A (B)C (D)"},
        ChainCase{"A (B)C(D)", "A (B)C(D)"},
        // Every "R." would become "Radio ": far too long, so nothing fires.
        ChainCase{"R.R.R.R.R.R.R.R.R.R.R.R.R.R.R.", "R.R.R.R.R.R.R.R.R.R.R.R.R.R.R."},
        // Two blanks more would make 32 characters: no blank at all.
        ChainCase{"XXXXXXXXXXXXXXXXXXXXXXXXXX(Y(Z", "XXXXXXXXXXXXXXXXXXXXXXXXXX(Y(Z"},
        ChainCase{"XXXXXXXXXXXXXXXXXXXXXXXXXXX(Y", "XXXXXXXXXXXXXXXXXXXXXXXXXXX (Y"}));

TEST(ReplaceInStationName, ZeroesTheFieldBehindANewName) {
  FrqRecord r = Named("VO IRANIAN KURDISTAN");
  std::memset(r.stationName + 21, 'Z', 11);  // stale bytes behind the terminator
  ASSERT_TRUE(ReplaceInStationName(r, "VO IRANIAN KURDISTAN", "Voice of Iranian Kurdistan"));
  EXPECT_STREQ(r.stationName, "Voice of Iranian Kurdistan");
  for (size_t i = 26; i < 32; ++i) EXPECT_EQ(r.stationName[i], '\0') << i;
}

TEST(ReplaceInStationName, LeavesTheFieldAloneWhenNothingFires) {
  FrqRecord r = Named("ABC");
  std::memset(r.stationName + 4, 'Z', 28);
  EXPECT_FALSE(ReplaceInStationName(r, "XYZ", "Q"));
  EXPECT_FALSE(ReplaceInStationName(r, "A", "0123456789012345678901234567890"));  // 33 characters
  EXPECT_EQ(std::string(r.stationName, 32), std::string("ABC\0", 4) + std::string(28, 'Z'));
}

TEST(ReplaceInStationName, ReplacesLeftToRightWithoutOverlapOrRescanning) {
  FrqRecord r = Named("AAA");
  ASSERT_TRUE(ReplaceInStationName(r, "AA", "B"));
  EXPECT_STREQ(r.stationName, "BA");
  r = Named("R.X");
  ASSERT_TRUE(ReplaceInStationName(r, "R.", "R.R."));
  EXPECT_STREQ(r.stationName, "R.R.X");
  // 31 characters exactly is allowed.
  r = Named("A");
  EXPECT_TRUE(ReplaceInStationName(r, "A", "0123456789012345678901234567890"));
  EXPECT_EQ(std::strlen(r.stationName), 31u);
}

TEST(ReplaceInLanguageName, WorksOnTheLanguageOnly) {
  FrqRecord r = Named("Kyrgyz");
  CopyField(r.languageName, "Kyrgyz");
  EXPECT_TRUE(ReplaceInLanguageName(r, "Kyrgyz", "Kirghiz"));
  EXPECT_STREQ(r.languageName, "Kirghiz");
  EXPECT_STREQ(r.stationName, "Kyrgyz");
}

TEST(MayakRule, PlacesRadioMayakInMoscowAndEndsTheChain) {
  for (const char* name : {"Radio MAYAK", "R.MAYAK 2"}) {
    FrqRecord r = Named(name, "Postwick");  // a site rule would also match
    r.longitudeMin.set(100);
    r.latitudeMin.set(-200);
    ApplyNameRules(r);
    EXPECT_STREQ(r.stationName, "Radio Mayak") << name;
    EXPECT_STREQ(r.siteName, "Moscow") << name;
    EXPECT_EQ(r.longitudeMin.get(), 2256);
    EXPECT_EQ(r.latitudeMin.get(), -3345);
  }
}

struct SiteCase {
  const char* site;
  const char* expected;
  int16_t longitudeMin;
  int16_t latitudeMin;
};

class SiteChain : public ::testing::TestWithParam<SiteCase> {};

TEST_P(SiteChain, PlacesTheSiteAndKeepsTheStationName) {
  FrqRecord r = Named("R.JAPAN(X)", GetParam().site);
  r.setRegion(5);
  ApplyNameRules(r);
  EXPECT_EQ(std::string(FieldView(r.siteName)), GetParam().expected);
  EXPECT_EQ(r.longitudeMin.get(), GetParam().longitudeMin);
  EXPECT_EQ(r.latitudeMin.get(), GetParam().latitudeMin);
  EXPECT_EQ(r.region(), 5u);  // a site rule leaves the region as it was
  // No station rule after a site rule; the blank before "(" still comes.
  EXPECT_STREQ(r.stationName, "R.JAPAN (X)");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SiteChain,
    ::testing::Values(SiteCase{"Postwick", "Norwich", 77, -3157},
                      SiteCase{"Old Postwick Mast", "Norwich", 77, -3157},
                      SiteCase{"Baia Mare North", "Baia Mare", 1414, -2859},
                      SiteCase{"Kazan Tower", "Kazan Tower", 2947, -3347},  // text unchanged
                      SiteCase{"St.Petersburg", "Saint Petersburg", 1815, -3593},  // second pattern
                      SiteCase{"Sankt-Petersburg", "Saint Petersburg", 1815, -3593},
                      SiteCase{"Bordeaux", "Bordeaux", -34, -2690},
                      SiteCase{"Athinai", "Athens", 1422, -2278}));

TEST(SiteRules, TheLongSiteTextFillsTheWholeField) {
  FrqRecord r = Named("BBC", "Moorside Edge");
  ApplyNameRules(r);
  EXPECT_EQ(std::string(r.siteName, 28), "Moorside Edge (Huddersfield)");
  EXPECT_EQ(std::string(FieldView(r.siteName)), "Moorside Edge (Huddersfield)");
  EXPECT_EQ(r.bytes()[128], 0);  // first byte of languageWord ends the text
  EXPECT_EQ(r.longitudeMin.get(), -114);
  EXPECT_EQ(r.latitudeMin.get(), -3218);
}

TEST(SiteRules, AnUnknownSiteGoesOnToTheStationRules) {
  FrqRecord r = Named("R.JAPAN", "Yamata");
  r.longitudeMin.set(8400);
  ApplyNameRules(r);
  EXPECT_STREQ(r.stationName, "Radio Japan");
  EXPECT_STREQ(r.siteName, "Yamata");
  EXPECT_EQ(r.longitudeMin.get(), 8400);
}

// The rule chain against trying every row in table order, on names made of
// pieces of the rows' own search texts.
TEST(StationNameRules, AsTryingEveryRowInOrder) {
  std::mt19937 rng(9);
  for (int n = 0; n < 20000; ++n) {
    std::string name;
    while (name.size() < 40) {
      const char* search = StationNameRules[rng() % kStationNameRuleCount].search;
      std::string piece(search);
      if (rng() % 3 == 0) piece = piece.substr(rng() % piece.size());  // the end of a row's text
      name += piece;
      if (rng() % 2) name += rng() % 2 ? " " : "(";
      if (rng() % 3 == 0) break;
    }
    FrqRecord fast;
    CopyField(fast.stationName, name.substr(0, 31));
    FrqRecord plain = fast;
    bool plainFired = false;
    for (const StationNameRule& rule : StationNameRules)
      if ((plainFired = ReplaceInStationName(plain, rule.search, rule.replacement))) break;
    ASSERT_EQ(ApplyStationNameRules(fast), plainFired) << name;
    ASSERT_STREQ(fast.stationName, plain.stationName) << name;
  }
}

}  // namespace
}  // namespace zw
