/*
 * Checks where FrqTable places records and which ones it drops as duplicates, under both record
 * orderings. Tests make records with Rec, pass them to testing::InsertSorted and look at the
 * returned index, the count or the held order; some call a comparison directly. The new record is
 * the comparison's first argument and the held one its second. A result of 0 keeps the held record
 * and returns its index, so the sequence of inserts is part of what is tested.
 */
#include "frqdb/frq_table.h"

#include <gtest/gtest.h>

#include "common/strings.h"
#include "frqdb/table_test_util.h"

namespace zw {
namespace {

FrqRecord Rec(uint32_t khz, const char* station, uint32_t start, uint32_t end, uint32_t days = 0x7F) {
  FrqRecord r;
  r.frequencyHz.set(khz * 1000);
  CopyField(r.stationName, station);
  r.setStartMinute(start);
  r.setEndMinute(end);
  // OR keeps what the word already holds and can only add days, so the day bits must still be 0
  // here. The default 0x7F fills bits 22 to 28, all seven days.
  r.schedule.set(r.schedule.get() | (days << 22));
  return r;
}

// Start minutes in table order, so one comparison with a list checks count, order and which
// records were kept.
std::vector<uint32_t> Starts(const FrqTable& t) {
  std::vector<uint32_t> v;
  for (int i = 0; i < t.Count(); ++i) v.push_back(t[i].startMinute());
  return v;
}

TEST(FrqTable, EmptyTableAndAppendAfterLast) {
  FrqTable t;
  EXPECT_EQ(testing::InsertSorted(t, Rec(6000, "A", 0, 60), CompareRecordsSkedwise), 0);
  EXPECT_EQ(testing::InsertSorted(t, Rec(7000, "A", 0, 60), CompareRecordsSkedwise), 1);
  EXPECT_EQ(testing::InsertSorted(t, Rec(5000, "A", 0, 60), CompareRecordsSkedwise), 0);
  // The table holds 5000, 6000 and 7000 by now, so 6500 goes between the last two, at index 2.
  EXPECT_EQ(testing::InsertSorted(t, Rec(6500, "A", 0, 60), CompareRecordsSkedwise), 2);
  ASSERT_EQ(t.Count(), 4);
  EXPECT_EQ(t[0].frequencyHz.get(), 5000000u);
  EXPECT_EQ(t[3].frequencyHz.get(), 7000000u);
  t.Clear();
  EXPECT_EQ(t.Count(), 0);
}

TEST(FrqTable, SkedwiseNamesIgnoreCaseTrailingBlanksAndOneLeadingQuote) {
  struct Case {
    const char* held;
    const char* incoming;
    bool equal;
  } cases[] = {
      {"Radio Japan", "RADIO JAPAN  ", true},
      {"Radio Japan", "'Radio Japan", true},
      {"Radio Japan", "`radio japan\t", true},
      {"Radio Japan", "''Radio Japan", false},  // only one quote is skipped
      {"Radio Japan", " Radio Japan", false},   // leading blanks count
      {"Radio Japan", "Radio Japon", false},
  };
  for (const Case& c : cases) {
    FrqTable t;
    // Both coordinates stay 0, which gives position class (3, 3) on both sides. Days, start and
    // end are equal too, so the comparison gets as far as the station names and they alone decide.
    FrqRecord a = Rec(6000, c.held, 60, 120);
    CopyField(a.siteName, "Yamata");
    testing::InsertSorted(t, a, CompareRecordsSkedwise);
    FrqRecord b = Rec(6000, c.incoming, 60, 120);
    CopyField(b.siteName, "Somewhere else");  // the site takes no part
    testing::InsertSorted(t, b, CompareRecordsSkedwise);
    EXPECT_EQ(t.Count(), c.equal ? 1 : 2) << c.held << " / " << c.incoming;
    if (c.equal) {
      EXPECT_STREQ(t[0].siteName, "Yamata");  // the first one stays
    }
  }
  // Towerwise skips no quote: ' comes before A.
  EXPECT_EQ(CompareRecordsTowerwise(Rec(6000, "'A", 60, 120), Rec(6000, "A", 60, 120)), -1);
}

// The day sets are compared with the arguments swapped, so a larger number sorts earlier. Given in
// rising order, the second and third records both go in at index 0.
TEST(FrqTable, SkedwiseLargerDaySetComesFirst) {
  FrqTable t;
  testing::InsertSorted(t, Rec(6000, "A", 60, 120, 0x01), CompareRecordsSkedwise);
  testing::InsertSorted(t, Rec(6000, "A", 60, 120, 0x40), CompareRecordsSkedwise);
  testing::InsertSorted(t, Rec(6000, "A", 60, 120, 0x7F), CompareRecordsSkedwise);
  ASSERT_EQ(t.Count(), 3);
  EXPECT_EQ(t[0].daySet(), 0x7Fu);
  EXPECT_EQ(t[1].daySet(), 0x40u);
  EXPECT_EQ(t[2].daySet(), 0x01u);
}

TEST(FrqTable, SkedwisePositionClass) {
  // latitude 1, longitude 5: class (0, 0), so the station name decides first.
  FrqRecord a = Rec(6000, "B", 0, 60);
  a.latitudeMin.set(1);
  a.longitudeMin.set(5);
  FrqRecord b = Rec(6000, "A", 600, 660);
  b.latitudeMin.set(3);  // class (2, x)
  b.longitudeMin.set(2);
  EXPECT_EQ(CompareRecordsSkedwise(a, b), 1);   // "B" > "A", time not reached
  // One record in class (0, 0) is enough to bring the names forward, whichever argument it is.
  EXPECT_EQ(CompareRecordsSkedwise(b, a), -1);

  // Neither in class (0, 0): latitude class, then longitude class, before names.
  FrqRecord c = Rec(6000, "Z", 0, 60);
  c.latitudeMin.set(2);   // (2-1)&3 = 1
  c.longitudeMin.set(3);  // (3-1)&3 = 2
  FrqRecord d = Rec(6000, "A", 0, 60);
  d.latitudeMin.set(3);   // 2
  d.longitudeMin.set(2);  // 1
  // Latitude class 1 against 2 settles it before longitude class 2 against 1 or "Z" against "A" is
  // looked at.
  EXPECT_EQ(CompareRecordsSkedwise(c, d), -1);
  d.latitudeMin.set(-2);  // (-3)&3 = 1, same class as c
  EXPECT_EQ(CompareRecordsSkedwise(c, d), 1);  // longitude class 2 > 1

  // Same names with class (0, 0): the keys after it decide.
  FrqRecord e = Rec(6000, "A", 30, 60);
  FrqRecord f = Rec(6000, "a", 30, 90);
  EXPECT_EQ(CompareRecordsSkedwise(e, f), -1);
}

TEST(FrqTable, SkedwiseTieBreaksOnCallSignAndLanguage) {
  FrqRecord a = Rec(6000, "A", 30, 60);
  FrqRecord b = a;
  CopyField(b.callSign, "B12");
  // An empty call sign is a prefix of "B12", and the shorter of two otherwise equal names sorts
  // first.
  EXPECT_EQ(CompareRecordsSkedwise(a, b), -1);
  FrqRecord c = a;
  CopyField(c.languageName, "English");
  EXPECT_EQ(CompareRecordsSkedwise(c, a), 1);
  FrqRecord d = a;
  d.power.set(5000);
  d.setCountryNumber(276);
  // Power and country are not keys, so records that differ only there count as duplicates.
  EXPECT_EQ(CompareRecordsSkedwise(d, a), 0);
}

// A new record that starts at the same minute as a held one or later compares as 0 and is dropped.
// Rising starts therefore leave just the first: 360 against the held 0 gives 0. Falling starts
// give -1 each time and are all kept.
TEST(FrqTable, TowerwiseKeepsOnlyEarlierStarts) {
  FrqTable up;
  for (uint32_t s : {0u, 360u, 1080u}) testing::InsertSorted(up, Rec(999, "Station", s, s + 60), CompareRecordsTowerwise);
  EXPECT_EQ(Starts(up), std::vector<uint32_t>{0});

  FrqTable down;
  for (uint32_t s : {1080u, 360u, 0u}) testing::InsertSorted(down, Rec(999, "Station", s, s + 60), CompareRecordsTowerwise);
  EXPECT_EQ(Starts(down), (std::vector<uint32_t>{0, 360, 1080}));

  // A later start between held ones meets an equal record on the probe path.
  EXPECT_EQ(testing::InsertSorted(down, Rec(999, "Station", 720, 780), CompareRecordsTowerwise), 1);
  // 200 is before 1080 and before 360, but not before 0, so the search ends on the record at index
  // 0 and adds nothing.
  EXPECT_EQ(testing::InsertSorted(down, Rec(999, "Station", 200, 260), CompareRecordsTowerwise), 0);
  EXPECT_EQ(down.Count(), 3);
}

// The late half has to go in first. Minute 0 is then earlier than 1320 and is inserted before it;
// in the reverse order 1320 would compare as 0 and be lost.
TEST(FrqTable, TowerwiseMidnightHalvesBothKept) {
  FrqTable t;
  testing::InsertSorted(t, Rec(999, "Station", 1320, 1440), CompareRecordsTowerwise);
  testing::InsertSorted(t, Rec(999, "Station", 0, 120), CompareRecordsTowerwise);
  ASSERT_EQ(t.Count(), 2);
  EXPECT_EQ(t[0].startMinute(), 0u);
  EXPECT_EQ(t[0].endMinute(), 120u);
  EXPECT_EQ(t[1].startMinute(), 1320u);
}

TEST(FrqTable, TowerwiseOrdersByFrequencyNameThenDays) {
  FrqTable t;
  testing::InsertSorted(t, Rec(999, "B", 0, 60, 0x7F), CompareRecordsTowerwise);
  // The names tie once upper-cased, and day set 0x01 is below 0x7F, so "b" lands before "B", the
  // opposite of Skedwise's day order.
  testing::InsertSorted(t, Rec(999, "b", 0, 60, 0x01), CompareRecordsTowerwise);  // days ascending
  testing::InsertSorted(t, Rec(999, "A", 0, 60), CompareRecordsTowerwise);
  testing::InsertSorted(t, Rec(531, "Z", 0, 60), CompareRecordsTowerwise);
  ASSERT_EQ(t.Count(), 4);
  EXPECT_STREQ(t[0].stationName, "Z");
  EXPECT_STREQ(t[1].stationName, "A");
  EXPECT_STREQ(t[2].stationName, "b");
  EXPECT_STREQ(t[3].stationName, "B");
}

TEST(FrqTable, OneRecordTableInsertsAtZero) {
  // With one record the search loop does not run; a smaller record goes first.
  FrqTable t;
  testing::InsertSorted(t, Rec(999, "S", 600, 660), CompareRecordsTowerwise);
  EXPECT_EQ(testing::InsertSorted(t, Rec(999, "S", 300, 360), CompareRecordsTowerwise), 0);
  EXPECT_EQ(Starts(t), (std::vector<uint32_t>{300, 600}));
}

// The records the insert compares against, by frequency in kHz.
std::vector<uint32_t> g_probes;
// The comparison is passed as a plain function pointer and cannot capture, hence the global list.
// KeyedOrderingOf does not know this function, so the records are read at every probe and none is
// decided from leading keys out of sight.
int LoggingCompare(const FrqRecord& a, const FrqRecord& b) {
  g_probes.push_back(b.frequencyHz.get() / 1000);
  return CompareRecordsSkedwise(a, b);
}

// The last record is probed first, then the search halves the range. For 3500 it meets 4000 at
// index 3, 2000 at 1 and 3000 at 2, then 3000 again, and inserts at 3.
TEST(FrqTable, ProbeSequence) {
  struct Case {
    uint32_t khz;
    std::vector<uint32_t> probes;
    int index;
  } cases[] = {
      {9000, {8000}, 8},                          // after the last: no search
      {8000, {8000}, 7},                          // equal to the last
      {3500, {8000, 4000, 2000, 3000, 3000}, 3},  // a pass that leaves lo, hi unchanged ends it
      {500, {8000, 4000, 2000, 1000}, 0},
      {6000, {8000, 4000, 6000}, 5},              // equal record met on the way
      {7500, {8000, 4000, 6000, 7000, 7000}, 7},
  };
  for (const Case& c : cases) {
    FrqTable t;
    for (uint32_t k = 1000; k <= 8000; k += 1000) t.Append(Rec(k, "A", 0, 60));
    // The list outlives a case, so it is emptied just before the insert under test.
    g_probes.clear();
    EXPECT_EQ(testing::InsertSorted(t, Rec(c.khz, "A", 0, 60), LoggingCompare), c.index) << c.khz;
    EXPECT_EQ(g_probes, c.probes) << c.khz;
  }
}

}  // namespace
}  // namespace zw
