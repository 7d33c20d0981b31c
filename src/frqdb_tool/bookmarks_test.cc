// Folding records into bookmarks: a small table of records, as the parsers
// store them, and the bookmarks they give.
#include "frqdb_tool/bookmarks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zw::tool {
namespace {

// A record as the converters write it: kHz, station, HH:MM times, the
// days (a string of day digits, 1 = Sunday as in the lists; empty for none), language, country.
struct Row {
  uint32_t khz;
  const char* station;
  int start, end;  // minutes
  const char* days;
  const char* language;
  uint32_t country = 0;
  bool drm = false;
  uint32_t region = 6;
};

FrqRecord Make(const Row& row) {
  FrqRecord r;
  r.frequencyHz.set(row.khz * 1000);
  std::strncpy(r.stationName, row.station, sizeof r.stationName - 1);
  std::strncpy(r.languageName, row.language, sizeof r.languageName - 1);
  r.setStartMinute(static_cast<uint32_t>(row.start));
  r.setEndMinute(static_cast<uint32_t>(row.end));
  for (const char* d = row.days; *d; ++d) r.setDay(*d - '0');
  r.setCountryNumber(row.country);
  r.setRegion(row.region);
  if (row.drm) {
    r.drmWord.set(0x10080000 | row.country);
    r.drmMarker = 8;
  }
  return r;
}

SelectedRecord Selected(const FrqRecord& r) {
  SelectedRecord s;
  s.record = &r;
  return s;
}

std::vector<Bookmark> Merge(const std::vector<Row>& rows, GroupBy group = GroupBy::kBand) {
  static std::vector<FrqRecord> records;  // the selection points into them
  records.clear();
  for (const Row& row : rows) records.push_back(Make(row));
  std::vector<SelectedRecord> selected;
  for (const FrqRecord& r : records) selected.push_back(Selected(r));
  return MergeBookmarks(selected, group, Names());
}

using Texts = std::vector<std::string>;

TEST(MergeBookmarks, OneBookmarkPerStationAndFrequency) {
  const auto b = Merge({
      {9410, "BBC World Service", 21 * 60, 22 * 60, "", "English", 826},
      {6195, "BBC World Service", 5 * 60, 6 * 60, "", "English", 826},
      {9410, "BBC World Service", 18 * 60, 19 * 60, "", "French", 826},
      {9410, "Radio Romania", 18 * 60, 19 * 60, "23456", "German", 642},
      {9410, "BBC World Service", 18 * 60, 19 * 60, "", "French", 826},  // a repeat
  });
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].frequencyHz, 6195000u);
  EXPECT_EQ(b[1].frequencyHz, 9410000u);
  EXPECT_EQ(b[1].station, "BBC World Service");
  EXPECT_EQ(b[1].times, (Texts{"1800-1900", "2100-2200"}));  // by start, the repeat once
  EXPECT_EQ(b[1].languages, (Texts{"English", "French"}));    // as first met
  EXPECT_EQ(b[1].countries, (Texts{"826"}));
  EXPECT_EQ(b[1].group, "31 m");
  EXPECT_EQ(b[2].station, "Radio Romania");
  EXPECT_EQ(b[2].times, (Texts{"1800-1900 Mo-Fr"}));
  EXPECT_EQ(BookmarkTitle(b[1], 80), "BBC World Service 1800-1900 2100-2200 English/French");
  EXPECT_EQ(BookmarkNotes(b[2]), "1800-1900 Mo-Fr UTC, German, 642");
}

TEST(MergeBookmarks, TheTwoHalvesOfANightAreOneSpan) {
  // 22:00-02:00 is stored as 22:00-24:00 and 00:00-02:00; another night with
  // other days stays apart, and a whole day stays 0000-2400.
  const auto b = Merge({
      {5975, "Night", 0, 120, "23456", "English"},
      {5975, "Night", 1320, 1440, "23456", "English"},
      {5975, "Night", 1380, 1440, "17", "English"},
      {6005, "All day", 0, 1440, "1234567", "German"},
  });
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].times, (Texts{"2200-0200 Mo-Fr", "2300-2400 Sa,Su"}));
  EXPECT_EQ(b[1].times, (Texts{"0000-2400"}));
}

TEST(MergeBookmarks, DrmIsItsOwnBookmark) {
  const auto b = Merge({
      {3995, "Deutsche Welle", 17 * 60, 22 * 60, "", "German", 276},
      {3995, "Deutsche Welle", 18 * 60, 19 * 60, "", "German", 276, true},
  });
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].modulation, Modulation::kAm);
  EXPECT_EQ(b[0].bandwidthHz, 7000u);
  EXPECT_EQ(b[1].modulation, Modulation::kDrm);
  EXPECT_EQ(b[1].bandwidthHz, 10000u);
  EXPECT_EQ(b[1].times, (Texts{"1800-1900"}));
  EXPECT_EQ(BookmarkTitle(b[1], 80), "Deutsche Welle DRM 1800-1900 German");
}

TEST(MergeBookmarks, GroupsByLanguageOrCountry) {
  const std::vector<Row> rows = {
      {9410, "BBC World Service", 18 * 60, 19 * 60, "", "English", 826},
      {9410, "BBC World Service", 20 * 60, 21 * 60, "", "French", 826},
      {9420, "Voice of Greece", 20 * 60, 21 * 60, "", "", 0},
  };
  auto byLanguage = Merge(rows, GroupByName("language"));
  ASSERT_EQ(byLanguage.size(), 3u);  // one bookmark in each language's group
  EXPECT_EQ(byLanguage[0].group, "English");
  EXPECT_EQ(byLanguage[0].times, (Texts{"1800-1900"}));
  EXPECT_EQ(byLanguage[1].group, "French");
  EXPECT_EQ(byLanguage[2].group, "no language");
  auto byCountry = Merge(rows, GroupByName("country"));
  ASSERT_EQ(byCountry.size(), 2u);
  EXPECT_EQ(byCountry[0].group, "826");
  EXPECT_EQ(byCountry[1].group, "no country");
  EXPECT_EQ(Merge(rows, GroupByName(""))[0].group, "31 m");
}

TEST(MergeBookmarks, TextsInUtf8AndANameForEveryStation) {
  FrqRecord r = Make({6155, "Radio \xD6sterreich \x80", 0, 60, "", "Deutsch"});
  FrqRecord unnamed = Make({7000, "", 0, 60, "", ""});
  std::strcpy(unnamed.callSign, "XYZ");
  FrqRecord bare = Make({7005, "", 0, 60, "", ""});
  const std::vector<SelectedRecord> selected = {Selected(r), Selected(unnamed), Selected(bare)};
  const auto b = MergeBookmarks(selected, GroupBy::kBand, Names());
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].station, "Radio \xC3\x96sterreich \xE2\x82\xAC");
  EXPECT_EQ(b[1].station, "XYZ");
  EXPECT_EQ(b[2].station, "7005 kHz");
}

TEST(BandwidthHz, ByBandRegionAndModulation) {
  struct Case {
    uint32_t khz, region;
    Modulation m;
    uint32_t hz;
  } cases[] = {
      {198, 6, Modulation::kAm, 9000},      // LW
      {693, 6, Modulation::kAm, 9000},      // MW, Europe
      {693, 2, Modulation::kAm, 9000},      // MW, Asia
      {670, 3, Modulation::kAm, 10000},     // MW, South America
      {630, 4, Modulation::kAm, 10000},     // MW, North and Central America
      {1000, 0, Modulation::kAm, 10000},    // no region: on the 10-kHz raster only
      {999, 0, Modulation::kAm, 9000},      // on the 9-kHz raster
      {1080, 0, Modulation::kAm, 9000},     // on both
      {1296, 6, Modulation::kDrm, 9000},    // DRM on MW keeps the channel
      {9410, 6, Modulation::kAm, 7000},     // SW
      {9410, 4, Modulation::kAm, 7000},
      {13840, 5, Modulation::kDrm, 10000},  // DRM on SW
  };
  for (const Case& c : cases)
    EXPECT_EQ(BandwidthHz(c.khz * 1000, c.region, c.m), c.hz) << c.khz << " kHz region " << c.region;
}

TEST(BookmarkTitles, CutAtCharactersAndUniqueOverTheList) {
  EXPECT_EQ(Shorten("Radio \xC3\x96sterreich International", 14), "Radio \xC3\x96ster...");
  EXPECT_EQ(Shorten("short", 5), "short");
  Bookmark a;
  a.frequencyHz = 490000;
  a.station = "Niton Radio";
  Bookmark b = a;
  b.frequencyHz = 518000;
  EXPECT_EQ(UniqueTitles({a, b, b}, 40),
            (Texts{"Niton Radio", "Niton Radio 518 kHz", "Niton Radio 518 kHz #2"}));
}

}  // namespace
}  // namespace zw::tool
