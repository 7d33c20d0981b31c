// The sample installation in examples/orbitune, as written by
// examples/make_reference_data.py, read back through the loaders: the
// generator and the loaders agree on every format and on the city order.
#include <gtest/gtest.h>

#include <string>

#include "common/path.h"
#include "common/strings.h"
#include "refdata/country_code.h"
#include "refdata/ref_tables.h"
#include "testing/mem_env.h"
#include "testing/test_util.h"
#include "refdata/geo_test_util.h"

namespace zw {
namespace {

// Copies the sample installation into an in-memory environment before each test and runs the real
// loaders on it, so the tests see the tables as a program run would. CodeLists looks up known
// languages, countries and ADM codes. The city test checks the tables against each other: list
// order, map cells and WMO outlines must agree for each city.
class SampleData : public ::testing::Test {
 protected:
  void SetUp() override {
    // The environment ends with this call; the tests work on t_ alone.
    testing::MemEnv env;
    testing::CopyTree(ZW_SAMPLE_INSTALL_DIR, env, env.root());
    const std::string install = env.root();
    LoadCodeList(env, MakePath(install, "\\Data\\LanguageList.txt"), kLanguageListCapacity,
                 t_.languageList);
    LoadCodeList(env, MakePath(install, "\\Data\\CountryList.txt"), kCountryListCapacity,
                 t_.countryList);
    LoadAdmList(env, MakePath(install, "\\Data\\Skedwise"), t_.admList);
    LoadWmoRegions(env, install, t_.wmoRegions);
    LoadCityList(env, install, t_.cityList);
    LoadCityMap(env, install, t_.cityMap);
  }
  RefTables t_;
};

TEST_F(SampleData, CodeLists) {
  char english[] = "English,";
  EXPECT_EQ(FindLanguageByName(t_.languageList, english), 1);
  char out[25] = {};
  EXPECT_EQ(FindLanguageByShortCode(t_.languageList, "de", out), 2);
  EXPECT_STREQ(out, "German");
  EXPECT_EQ(t_.countryList.FindByCode3("deu")->number, 276);  // lower-cased on load
  // Every ADM line resolves to a country.
  ASSERT_GT(t_.admList.entries.size(), 50u);
  // The size check above keeps this loop from passing on an empty list.
  for (const AdmEntry& a : t_.admList.entries) {
    EXPECT_NE(ResolveCountryCode(a.code, t_.countryList, t_.admList), 0) << a.code;
  }
  // sng is not the ISO 3166 three-letter code of 702, which is sgp; likewise cln and 144 (lka).
  EXPECT_EQ(ResolveCountryCode("sng", t_.countryList, t_.admList), 702);
  EXPECT_EQ(ResolveCountryCode("cln", t_.countryList, t_.admList), 144);
  EXPECT_EQ(ResolveCountryCode("atn", t_.countryList, t_.admList), 535);
}

TEST_F(SampleData, CitiesAreSortedPlacedAndInTheirRegions) {
  ASSERT_GT(t_.cityList.size(), 30u);
  // Equal totals, together with the name search below, catch cities dropped from the map or placed
  // in it twice.
  size_t inMap = 0;
  for (const auto& cell : t_.cityMap.cells) inMap += cell.size();
  EXPECT_EQ(inMap, t_.cityList.size());

  for (size_t i = 0; i < t_.cityList.size(); ++i) {
    const CityEntry& c = t_.cityList[i];
    // A record made from the city's own name and country must lead back to index i, or to -1 for
    // an excluded city.
    FrqRecord r;
    CopyField(r.siteName, FieldView(c.name));
    r.setCountryNumber(c.countryNumber());
    const int expected = c.excluded() ? -1 : static_cast<int>(i);
    EXPECT_EQ(FindCity(t_.cityList, r), expected) << c.name;
    const int x = c.longitude.get(), y = c.latitude.get();
    EXPECT_EQ(static_cast<int>(c.region()), FindWmoRegion(t_.wmoRegions, x, y)) << c.name;
    // Needed beside the comparison above, which a city outside every outline would pass with 0 on
    // both sides.
    EXPECT_NE(c.region(), 0u) << c.name;
    bool found = false;
    for (const CityEntry& m : t_.cityMap.cells[testing::CellIndex(x, y)]) {
      found = found || std::string(m.name) == c.name;
    }
    EXPECT_TRUE(found) << c.name;
  }

  FrqRecord nauen;
  CopyField(nauen.siteName, "nauen");
  nauen.setCountryNumber(276);
  testing::ApplyCityLocation(t_.cityList, nauen);
  // Minutes, north negative: 775 = 12 * 60 + 55 is 12°55' east, -3159 = -(52 * 60 + 39) is 52°39'
  // north.
  EXPECT_EQ(nauen.longitudeMin.get(), 775);
  EXPECT_EQ(nauen.latitudeMin.get(), -3159);
  EXPECT_EQ(nauen.region(), 6u);
}

}  // namespace
}  // namespace zw
