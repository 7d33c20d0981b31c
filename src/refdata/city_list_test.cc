#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/strings.h"
#include "refdata/geo.h"
#include "refdata/geo_test_util.h"
#include "testing/mem_env.h"

namespace zw {
namespace {

using testing::CityBytes;
using testing::MakeCity;

FrqRecord Site(const char* site, uint32_t country) {
  FrqRecord r;
  CopyField(r.siteName, site);
  r.setCountryNumber(country);
  return r;
}

TEST(CompareCity, KeysAndCountry) {
  const CityEntry berlin = MakeCity("Berlin", 803, -3151, 276);
  const CityEntry quoted = MakeCity("'s-Hertogenbosch", 319, -3101, 528);
  const CityEntry ticked = MakeCity("`Amran", 2639, -940, 887);
  struct Case {
    const char* site;
    uint32_t country;
    const CityEntry* city;
    int order;
  } cases[] = {
      {"Berlin", 276, &berlin, 0},
      {"berl", 276, &berlin, 0},       // cut to the site's length, any case
      {"BERLIN", 276, &berlin, 0},
      {"Berlin", 250, &berlin, -1},    // then the country decides
      {"Berlin", 840, &berlin, 1},
      {"Berlinx", 276, &berlin, 1},    // longer than the city name
      {"Bern", 276, &berlin, 1},
      {"Ber", 276, &berlin, 0},
      {"Bar", 999, &berlin, -1},
      {"", 276, &berlin, 0},           // empty site: only countries count
      {"", 1, &berlin, -1},
      {"'Berlin", 276, &berlin, 0},    // leading ' of the site is dropped
      {"`berlin", 276, &berlin, 0},
      {"S-HERTOG", 528, &quoted, 0},   // leading ' of the city is dropped
      {"'s-hertogenbosch", 528, &quoted, 0},
      {"amran", 887, &ticked, 0},
      {"Berli\xE4", 276, &berlin, 1},   // bytes compare unsigned: 0xE4 > N
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareCity(Site(c.site, c.country), *c.city), c.order)
        << '"' << c.site << "\" " << c.country << " vs " << c.city->name;
  }
  // The city's upper bits of the country word are not part of its number;
  // the record's modeWord bits 16-31 are not part of the record's.
  FrqRecord r = Site("Berlin", 276);
  r.setModeCodes(7, 11, 12);
  EXPECT_EQ(CompareCity(r, berlin), 0);
}

TEST(CompareCity, FieldsWithoutTerminator) {
  CityEntry full = MakeCity("", 0, 0, 1);
  std::memset(full.name, 'A', sizeof(full.name));  // 36 letters, no zero
  FrqRecord r = Site("", 1);
  std::memset(r.siteName, 'a', sizeof(r.siteName));  // 28 letters, no zero
  EXPECT_EQ(CompareCity(r, full), 0);
}

class FindCityTest : public ::testing::Test {
 protected:
  // Sorted by upper-cased name, then country.
  std::vector<CityEntry> cities_ = {
      MakeCity("Athens", 1423, -2278, 300, 6),
      MakeCity("Berlin", 803, -3151, 276, 6),
      MakeCity("Bern", 446, -2817, 756, 6),
      MakeCity("Cairo", 1874, -1803, 818, 1),
      MakeCity("Kashi", 4559, -2368, 156, 2),
      MakeCity("Nauen", 772, -3164, 276, 6),
      MakeCity("Paris", 141, -2931, 250, 6),
      MakeCity("Sofia", 1399, -2561, 100, 6),
      MakeCity("Tokyo", 8381, -2141, 392, 2),
  };
  int Find(const char* site, uint32_t country) const {
    return FindCity(cities_, Site(site, country));
  }
};

TEST_F(FindCityTest, FindsEveryEntryByNameAndCountry) {
  for (size_t i = 0; i < cities_.size(); ++i) {
    EXPECT_EQ(Find(cities_[i].name, cities_[i].countryNumber()), static_cast<int>(i))
        << cities_[i].name;
  }
  EXPECT_EQ(Find("berl", 276), 1);
  EXPECT_EQ(Find("Berlin", 250), -1);  // same name, other country
  EXPECT_EQ(Find("Zurich", 756), -1);  // beyond the last entry
  EXPECT_EQ(Find("Aachen", 276), -1);  // before the first
  EXPECT_EQ(Find("Dakar", 686), -1);   // between entries
}

TEST_F(FindCityTest, HalvingTakesTheFirstEqualEntryItMeets) {
  // "Ber" of Germany: Kashi (smaller), Bern (name equal, 276 < 756:
  // smaller), then Berlin: equal.
  EXPECT_EQ(Find("Ber", 276), 1);
  // The last entry is compared first: "T" of Japan hits Tokyo at once.
  EXPECT_EQ(Find("T", 392), 8);
  EXPECT_EQ(Find("", 392), 8);
  // An empty site compares by country alone, and the list is not in country
  // order: for Greece (300) the halving goes Kashi 156, Paris 250, Sofia 100
  // (larger each time), then (lo, hi) = (7, 8) stops moving: none, although
  // Athens at position 0 is equal.
  EXPECT_EQ(Find("", 300), -1);
}

TEST_F(FindCityTest, ExclusionFlagsOnTheCandidateOnly) {
  for (uint32_t flags : {1u, 2u, 3u}) {
    std::vector<CityEntry> list = {
        MakeCity("Nauen", 772, -3164, 276, 6, flags),
        MakeCity("Nauen", 772, -3164, 276, 6, 0),  // an equal entry without flags
    };
    // The last entry is compared first and has no flag: found.
    EXPECT_EQ(FindCity(list, Site("Nauen", 276)), 1);
    std::swap(list[0], list[1]);
    // Now the flagged one is the candidate; its clean twin is not tried.
    EXPECT_EQ(FindCity(list, Site("Nauen", 276)), -1) << flags;
  }
}

TEST(FindCity, SmallLists) {
  CityList none;
  EXPECT_EQ(FindCity(none, Site("Berlin", 276)), -1);
  CityList one = {MakeCity("Berlin", 803, -3151, 276)};
  EXPECT_EQ(FindCity(one, Site("Berlin", 276)), 0);
  EXPECT_EQ(FindCity(one, Site("Aachen", 276)), -1);  // smaller, hi is 0: none
  EXPECT_EQ(FindCity(one, Site("Zossen", 276)), -1);
  CityList two = {MakeCity("Athens", 1423, -2278, 300), MakeCity("Berlin", 803, -3151, 276)};
  EXPECT_EQ(FindCity(two, Site("Athens", 300)), 0);
  EXPECT_EQ(FindCity(two, Site("Berlin", 276)), 1);
  EXPECT_EQ(FindCity(two, Site("Aachen", 276)), -1);
  EXPECT_EQ(FindCity(two, Site("Avila", 724)), -1);
}

TEST(ApplyCityLocation, CopiesPositionAndRegion) {
  CityList list = {MakeCity("Berlin", 803, -3151, 276, 6), MakeCity("Tokyo", 8381, -2141, 392, 2)};
  FrqRecord r = Site("berlin", 276);
  r.regionBits.set(0xFFE1);  // bits outside 1-4 are kept
  testing::ApplyCityLocation(list, r);
  EXPECT_EQ(r.longitudeMin.get(), 803);
  EXPECT_EQ(r.latitudeMin.get(), -3151);
  EXPECT_EQ(r.region(), 6u);
  EXPECT_EQ(r.regionBits.get(), 0xFFE1 | (6 << 1));

  FrqRecord miss = Site("Berlin", 250);
  miss.longitudeMin.set(5);
  testing::ApplyCityLocation(list, miss);
  EXPECT_EQ(miss.longitudeMin.get(), 5);
  EXPECT_EQ(miss.latitudeMin.get(), 0);
  EXPECT_EQ(miss.regionBits.get(), 0);
}

// The compact keys against the plain halving: the same result for every
// record, on lists whose names share long beginnings, differ in case or by a
// leading quote, repeat with other countries, and are not always sorted.
TEST(CityKeys, FindAsTheHalvingOverTheEntries) {
  std::mt19937 rng(3);
  const char* const stems[] = {"Berlin", "BERLINGEN", "berlinchen", "'Berl", "`Be", "Bern", "B",
                               "Neustadt an der Weinstrasse", "Neustadt an der Donau", "NEUSTADT", ""};
  for (int round = 0; round < 40; ++round) {
    CityList list;
    // Now and then a list long enough for searches that go on past the
    // breadth-first copy of the first comparisons.
    const int n = round % 10 == 9 ? 20000 : 1 + static_cast<int>(rng() % 300);
    for (int i = 0; i < n; ++i) {
      std::string name = stems[rng() % std::size(stems)];
      if (rng() % 2) name += static_cast<char>('a' + rng() % 3);
      CityEntry c = MakeCity(name.c_str(), 0, 0, 100 + rng() % 3);
      if (rng() % 20 == 0) c.countryWord.set(c.countryWord.get() | (1u << 26));
      list.push_back(c);
    }
    if (round % 4 != 3) {  // sorted as the file is, but for every fourth list
      std::stable_sort(list.begin(), list.end(), [](const CityEntry& a, const CityEntry& b) {
        FrqRecord r;
        std::memcpy(r.siteName, a.name, sizeof(r.siteName) - 1);
        r.setCountryNumber(a.countryNumber());
        return CompareCity(r, b) < 0;
      });
    }
    const CityKeys keys(list);
    for (int q = 0; q < 300; ++q) {
      std::string site = stems[rng() % std::size(stems)];
      site = site.substr(0, rng() % (site.size() + 1));
      if (rng() % 3 == 0) site += static_cast<char>('A' + rng() % 3);
      const FrqRecord r = Site(site.c_str(), 100 + rng() % 3);
      ASSERT_EQ(keys.Find(r), FindCity(list, r)) << "round " << round << " site " << site;
    }
  }
}

TEST(LoadCityList, WholeEntriesOnly) {
  testing::MemEnv env;
  std::vector<CityEntry> cities = {MakeCity("Athens", 1423, -2278, 300, 6),
                                   MakeCity("Berlin", 803, -3151, 276, 6)};
  env.WriteFile(env.Sub("Data/CityList.bin"), CityBytes(cities) + std::string(55, 'x'));
  CityList list;
  LoadCityList(env, env.root(), list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[1].name, "Berlin");
  EXPECT_EQ(list[1].longitude.get(), 803);
  EXPECT_EQ(list[1].latitude.get(), -3151);
  EXPECT_EQ(list[1].region(), 6u);
  EXPECT_EQ(list[1].countryNumber(), 276u);
  EXPECT_FALSE(list[1].excluded());

  env.WriteFile(env.Sub("Data/CityList.bin"), std::string(55, 'x'));
  LoadCityList(env, env.root(), list);
  EXPECT_TRUE(list.empty());

  list.push_back(cities[0]);
  LoadCityList(env, env.Sub("nowhere"), list);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace zw
