#include "frqdb/frq_record.h"
#include "sked/skedwise.h"
#include "mwlist/towerwise.h"

#include <gtest/gtest.h>

#include <vector>

namespace zw {
namespace {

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

TEST(FrqRecord, ScheduleAndModeAccessors) {
  FrqRecord r;
  r.setStartMinute(1320);
  r.setEndMinute(1440);
  r.setDay(1);
  r.setDay(7);
  EXPECT_EQ(r.schedule.get(), 1320u | (1440u << 11) | (1u << 28) | (1u << 22));
  EXPECT_EQ(r.daySet(), 0x41u);
  r.setStartMinute(2048 + 5);  // stored modulo 2048
  EXPECT_EQ(r.startMinute(), 5u);
  EXPECT_EQ(r.endMinute(), 1440u);

  r.setCountryNumber(276);
  r.setModeCodes(29, 24, 12);
  EXPECT_EQ(r.countryNumber(), 276);
  EXPECT_EQ(r.modeWord.get(), 276u | (29u << 16) | (24u << 21) | (12u << 26));
  r.setRegion(5);
  EXPECT_EQ(r.regionBits.get(), 10);
}

TEST(FrqRecord, ScaledValuesAreCutAndClamped) {
  EXPECT_EQ(ClampPower(250 * 10.0), 2500);
  EXPECT_EQ(ClampPower(250 * 100.0), 25000);
  EXPECT_EQ(ClampPower(1.99), 1);
  EXPECT_EQ(ClampPower(7000 * 10.0), 65535);
  EXPECT_EQ(ClampPower(-3.0), 0);
  EXPECT_EQ(ClampCoordinate(-33.85 * -60), 2031);
  EXPECT_EQ(ClampCoordinate(-12.9), -12);
  EXPECT_EQ(ClampCoordinate(1e9), 32767);
  EXPECT_EQ(ClampCoordinate(-1e9), -32768);
  EXPECT_EQ(ClampCoordinate(40000LL), 32767);
}

}  // namespace
}  // namespace zw
