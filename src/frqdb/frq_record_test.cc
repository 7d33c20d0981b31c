/*
 * Pins the binary layout of the 348-byte frequency record and the helpers that scale numbers into
 * it. One group of tests writes through typed fields or bit setters and then compares raw bytes or
 * whole packed words with literal values; another loads a packed word and reads it back through
 * the getters. Each test and each table row starts from a new record, so no state passes between
 * them. The presets are checked for both programs' traits, and the last test covers the clamping
 * functions alone.
 */
#include "frqdb/frq_record.h"
#include "sked/skedwise.h"
#include "mwlist/towerwise.h"

#include <gtest/gtest.h>

#include <vector>

namespace zw {
namespace {

// The end offset is inclusive, hence the + 1: offsets 0 to 3 give four bytes. The caller must keep
// it at 347 or below, the record's last byte.
std::vector<uint8_t> Bytes(const FrqRecord& r, size_t from, size_t to) {
  return std::vector<uint8_t>(r.bytes() + from, r.bytes() + to + 1);
}

// Bytes 274..326 of a fresh record, as the host expects them.
const std::vector<uint8_t> kSkedwisePresets = {
    0x40, 0x02, 0x78, 0x00, 0x6C, 0x07, 0x20, 0x03, 0xB0, 0x04, 0x10, 0x04, 0xFA, 0x00,
    0x05, 0x42, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0xB0, 0x04, 0xA0, 0x00, 0x04, 0x01,
    0xFB, 0x04, 0xA4, 0x06, 0x00, 0x00, 0x32, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x32,
    0x00, 0x00, 0x00, 0xFB, 0x04, 0xFB, 0x04, 0x00, 0x00, 0x00, 0x00};

TEST(FrqRecord, FreshRecordIsAllZero) {
  FrqRecord r;
  EXPECT_EQ(Bytes(r, 0, 347), std::vector<uint8_t>(348, 0));
}

TEST(FrqRecord, DefaultPresetBlocks) {
  std::vector<uint8_t> tower = kSkedwisePresets;
  // Offset 315 starts a little-endian 32-bit word, so + 3 reaches its high byte: 32 00 00 00
  // becomes 32 00 00 80.
  tower[315 - 274 + 3] = 0x80;  // 0x80000032
  tower[319 - 274] = 0xE8;      // 0x03E803E8
  tower[320 - 274] = 0x03;
  tower[321 - 274] = 0xE8;
  tower[322 - 274] = 0x03;

  FrqRecord s = DefaultRecord(kSkedwiseTraits);
  FrqRecord t = DefaultRecord(kTowerwiseTraits);
  EXPECT_EQ(Bytes(s, 274, 326), kSkedwisePresets);
  EXPECT_EQ(Bytes(t, 274, 326), tower);

  // rxSetting1..3 and modeWord bits 16-31 beside them.
  EXPECT_EQ(Bytes(s, 240, 245), (std::vector<uint8_t>{0xE8, 0x03, 0x28, 0x23, 0, 0}));
  // The upper half 0x3167 is 7 + 11 * 32 + 12 * 1024, which gives the three codes read below.
  EXPECT_EQ(s.modeWord.get(), 0x31670000u);
  EXPECT_EQ(s.modeCode1(), 7u);
  EXPECT_EQ(s.modeCode2(), 11u);
  EXPECT_EQ(s.modeCode3(), 12u);
  EXPECT_EQ(t.modeWord.get(), 0x43370000u);
  EXPECT_EQ(t.modeCode1(), 23u);
  EXPECT_EQ(t.modeCode2(), 25u);
  EXPECT_EQ(t.modeCode3(), 16u);
}

TEST(FrqRecord, FieldsAreLittleEndianAtTheirOffsets) {
  FrqRecord r;
  r.frequencyHz.set(0x01020304);
  // -3345 is 0xF2EF in 16-bit two's complement, so EF comes first in the bytes, and the getter
  // must extend the sign to return it.
  r.latitudeMin.set(-3345);  // Moscow, north negative
  r.schedule.set(0xAABBCCDD);
  r.flagWord.set(0x10C);
  r.drmMarker = 8;
  EXPECT_EQ(Bytes(r, 0, 3), (std::vector<uint8_t>{4, 3, 2, 1}));
  EXPECT_EQ(Bytes(r, 18, 19), (std::vector<uint8_t>{0xEF, 0xF2}));
  EXPECT_EQ(Bytes(r, 327, 330), (std::vector<uint8_t>{0xDD, 0xCC, 0xBB, 0xAA}));
  EXPECT_EQ(Bytes(r, 339, 340), (std::vector<uint8_t>{0x0C, 0x01}));
  EXPECT_EQ(r.bytes()[347], 8);
  EXPECT_EQ(r.latitudeMin.get(), -3345);
}

// The packed words below were worked out by hand from the layout, so that
// a setter or reader that moves a field fails here.

// schedule: bits 0-10 start minute, 11-21 end minute, 22-28 the day set, day
// d at bit 29 - d. The setters keep the word's other bits.
TEST(FrqRecord, ScheduleWordKnownAnswers) {
  // First row: 1320 is 0x528, 1440 shifted left by 11 is 0x2D0000, and days 1 and 7 set bits 28
  // and 22, together 0x106D0528. Read back, day 1 is bit 6 of the day set and day 7 is bit 0,
  // hence 0x41.
  struct Case {
    uint32_t before;  // the word before the setters
    uint32_t start, end;
    std::vector<int> days;
    uint32_t word;  // the word after them
    uint32_t startRead, endRead, daySet;
  } cases[] = {
      {0, 1320, 1440, {1, 7}, 0x106D0528, 1320, 1440, 0x41},
      {0, 5, 1440, {2, 3}, 0x0C2D0005, 5, 1440, 0x30},
      {0, 0, 0, {4}, 0x02000000, 0, 0, 0x08},
      {0, 2047, 0, {}, 0x000007FF, 2047, 0, 0},
      {0, 0, 2047, {}, 0x003FF800, 0, 2047, 0},
      {0, 2048 + 5, 2048 + 1440, {}, 0x002D0005, 5, 1440, 0},  // minutes modulo 2048
      {0, 0, 0, {1, 2, 3, 4, 5, 6, 7}, 0x1FC00000, 0, 0, 0x7F},
      {0xFFFFFFFF, 0, 0, {}, 0xFFC00000, 0, 0, 0x7F},
      {0x106D0528, 600, 1320, {}, 0x10694258, 600, 1320, 0x41},
  };
  for (const Case& c : cases) {
    FrqRecord r;
    r.schedule.set(c.before);
    // setDay only adds days, so a row that starts with days set keeps them. The minutes are
    // written after the days, so a minute setter that spilled over or cleared its neighbours would
    // change the final word.
    for (int d : c.days) r.setDay(d);
    r.setEndMinute(c.end);
    r.setStartMinute(c.start);
    EXPECT_EQ(r.schedule.get(), c.word) << std::hex << c.word;
    EXPECT_EQ(r.startMinute(), c.startRead) << std::hex << c.word;
    EXPECT_EQ(r.endMinute(), c.endRead) << std::hex << c.word;
    EXPECT_EQ(r.daySet(), c.daySet) << std::hex << c.word;
  }
  FrqRecord all;
  all.setAllDays();
  EXPECT_EQ(all.schedule.get(), 0x1FC00000u);
}

// modeWord: bits 0-15 country number, 16-20, 21-25 and 26-30 the three mode
// codes; regionBits: bits 1-4 the region.
TEST(FrqRecord, ModeWordAndRegionKnownAnswers) {
  // First row: 276 is 0x0114, and 29 + 24 * 32 + 12 * 1024 is 0x331D, the upper half. A code of 33
  // keeps five bits and reads as 1.
  struct Case {
    uint32_t before;
    uint32_t country, c1, c2, c3;
    uint32_t word;
    uint32_t countryRead, c1Read, c2Read, c3Read;
  } cases[] = {
      {0, 276, 29, 24, 12, 0x331D0114, 276, 29, 24, 12},
      {0, 0, 1, 0, 0, 0x00010000, 0, 1, 0, 0},
      {0, 0, 0, 1, 0, 0x00200000, 0, 0, 1, 0},
      {0, 0, 0, 0, 1, 0x04000000, 0, 0, 0, 1},
      {0, 0xFFFF, 31, 31, 31, 0x7FFFFFFF, 0xFFFF, 31, 31, 31},
      {0, 0x12345, 33, 0, 0, 0x00012345, 0x2345, 1, 0, 0},  // each cut to its bits
      {0xFFFFFFFF, 0, 0, 0, 0, 0x00000000, 0, 0, 0, 0},    // the codes' setter writes bits 16-31 whole
      {0x31670000, 392, 7, 11, 12, 0x31670188, 392, 7, 11, 12},  // Skedwise's default codes
  };
  for (const Case& c : cases) {
    FrqRecord r;
    r.modeWord.set(c.before);
    r.setCountryNumber(c.country);
    // Runs after the country number is stored, so it must leave bits 0-15 alone while replacing
    // the upper half, bit 31 included.
    r.setModeCodes(c.c1, c.c2, c.c3);
    EXPECT_EQ(r.modeWord.get(), c.word) << std::hex << c.word;
    EXPECT_EQ(r.countryNumber(), c.countryRead) << std::hex << c.word;
    EXPECT_EQ(r.modeCode1(), c.c1Read) << std::hex << c.word;
    EXPECT_EQ(r.modeCode2(), c.c2Read) << std::hex << c.word;
    EXPECT_EQ(r.modeCode3(), c.c3Read) << std::hex << c.word;
  }

  // Region 5 shifted left by one is 0x000A. Region 16 needs a fifth bit and is cut to 0. The rows
  // starting at 0xFFFF show that bit 0 and bits 5-15 survive.
  struct RegionCase {
    uint16_t before;
    uint32_t region;
    uint16_t bits;
    uint32_t regionRead;
  } regions[] = {
      {0x0000, 5, 0x000A, 5},  {0x0000, 15, 0x001E, 15}, {0x0000, 16, 0x0000, 0},
      {0xFFFF, 0, 0xFFE1, 0},  {0xFFFF, 5, 0xFFEB, 5},
  };
  for (const RegionCase& c : regions) {
    FrqRecord r;
    r.regionBits.set(c.before);
    r.setRegion(c.region);
    EXPECT_EQ(r.regionBits.get(), c.bits) << std::hex << c.bits;
    EXPECT_EQ(r.region(), c.regionRead) << std::hex << c.bits;
  }

  // flagWord: bits 0-3 the database number, bit 8 the converted flag.
  struct FlagCase {
    // 0xFFFFFEF0 has every bit set except 0-3 and 8, so a getter with too wide a mask would not
    // return 0 and false.
    uint32_t word;
    uint32_t databaseNumber;
    bool converted;
  } flags[] = {{0x0000010C, 0xC, true}, {0x000000FF, 0xF, false}, {0xFFFFFEF0, 0, false}, {0x00000100, 0, true}};
  for (const FlagCase& c : flags) {
    FrqRecord r;
    r.flagWord.set(c.word);
    EXPECT_EQ(r.databaseNumber(), c.databaseNumber) << std::hex << c.word;
    EXPECT_EQ(r.convertedFlag(), c.converted) << std::hex << c.word;
  }
}

TEST(FrqRecord, ScaledValuesAreCutAndClamped) {
  EXPECT_EQ(ClampPower(250 * 10.0), 2500);
  EXPECT_EQ(ClampPower(250 * 100.0), 25000);
  // The fraction is dropped, not rounded.
  EXPECT_EQ(ClampPower(1.99), 1);
  EXPECT_EQ(ClampPower(7000 * 10.0), 65535);
  EXPECT_EQ(ClampPower(-3.0), 0);
  EXPECT_EQ(ClampCoordinate(-33.85 * -60), 2031);
  // Cutting goes towards zero; rounding down would give -13.
  EXPECT_EQ(ClampCoordinate(-12.9), -12);
  EXPECT_EQ(ClampCoordinate(1e9), 32767);
  EXPECT_EQ(ClampCoordinate(-1e9), -32768);
  // Integer input is limited too: merely narrowed to 16 bits, 40000 would turn into -25536.
  EXPECT_EQ(ClampCoordinate(40000LL), 32767);
}

}  // namespace
}  // namespace zw
