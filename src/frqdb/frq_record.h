// The host's 348-byte frequency record: the unit of the database files, of the
// host's pool files and of every table. Fields follow one another with no gaps
// (32-bit fields lie at odd offsets such as 327 and 339); integers are
// little-endian; texts are zero-terminated single-byte text inside their field.
//
//   off width field            off width field
//     0  u32  frequencyHz        232 u16  power
//     4  u32  recordId           234  2   reserved
//     8  u32  sourceTag          236 c4   countryText
//    12  u32  createdTime        240 u16  rxSetting1 / 242 rxSetting2 / 244 rxSetting3
//    16  i16  longitudeMin       246  4   reserved
//    18  i16  latitudeMin (N<0)  250 u32  modeWord
//    20  c32  stationName        254  4   reserved
//    52  c16  callSign           258 u32  drmWord
//    68  c32  languageName       262 12   reserved
//   100  c28  siteName           274 53   rxPresetBlock
//   128  u32  languageWord       327 u32  schedule
//   132  c98  remarks            331  8   reserved
//   230  u16  regionBits         339 u32  flagWord / 343 4 reserved / 347 u8 drmMarker
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/program.h"
#include "common/bytes.h"

namespace zw {

/// The receiver presets, bytes 274..326 of the record. The host knows its
/// 32-bit words by their record offsets, and so are they named here.
struct RxPresetBlock {
  LeU32 word274, word278, word282, word286, word290, word294, word298, word302, word306;
  uint8_t reserved310[5];
  LeU32 word315, word319;  // word319: the 16-bit values at 319 and 321
  uint8_t reserved323[4];
};
static_assert(sizeof(RxPresetBlock) == 53);

struct FrqRecord {
  LeU32 frequencyHz;
  LeU32 recordId;
  LeU32 sourceTag;
  LeU32 createdTime;
  LeI16 longitudeMin;
  LeI16 latitudeMin;
  char stationName[32];
  char callSign[16];
  char languageName[32];
  char siteName[28];
  LeU32 languageWord;
  char remarks[98];
  LeU16 regionBits;
  LeU16 power;
  uint8_t reserved234[2];
  char countryText[4];
  LeU16 rxSetting1;
  LeU16 rxSetting2;
  LeU16 rxSetting3;
  uint8_t reserved246[4];
  LeU32 modeWord;
  uint8_t reserved254[4];
  LeU32 drmWord;
  uint8_t reserved262[12];
  RxPresetBlock rxPresetBlock;
  LeU32 schedule;
  uint8_t reserved331[8];
  LeU32 flagWord;
  uint8_t reserved343[4];
  uint8_t drmMarker;

  static constexpr size_t kSize = 348;

  FrqRecord() { std::memset(this, 0, sizeof(*this)); }

  uint8_t* bytes() { return reinterpret_cast<uint8_t*>(this); }
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(this); }

  // schedule: bits 0-10 start minute, 11-21 end minute, 22-28 day set.
  uint32_t startMinute() const { return schedule.get() & 0x7FF; }
  uint32_t endMinute() const { return (schedule.get() >> 11) & 0x7FF; }
  uint32_t daySet() const { return (schedule.get() >> 22) & 0x7F; }
  void setStartMinute(uint32_t m) { schedule.set((schedule.get() & ~0x7FFu) | (m & 0x7FF)); }
  void setEndMinute(uint32_t m) {
    schedule.set((schedule.get() & ~(0x7FFu << 11)) | ((m & 0x7FF) << 11));
  }
  /// Day d (1..7) is bit 29 - d.
  void setDay(int d) { schedule.set(schedule.get() | (1u << (29 - d))); }
  void setAllDays() { schedule.set(schedule.get() | (0x7Fu << 22)); }

  // modeWord: bits 0-15 countryNumber, 16-20 modeCode1, 21-25 modeCode2, 26-30 modeCode3.
  uint16_t countryNumber() const { return static_cast<uint16_t>(modeWord.get() & 0xFFFF); }
  void setCountryNumber(uint32_t n) { modeWord.set((modeWord.get() & 0xFFFF0000u) | (n & 0xFFFF)); }
  void setModeCodes(uint32_t c1, uint32_t c2, uint32_t c3) {
    modeWord.set((modeWord.get() & 0xFFFFu) | ((c1 & 0x1F) << 16) | ((c2 & 0x1F) << 21) |
                 ((c3 & 0x1F) << 26));
  }
  uint32_t modeCode1() const { return (modeWord.get() >> 16) & 0x1F; }
  uint32_t modeCode2() const { return (modeWord.get() >> 21) & 0x1F; }
  uint32_t modeCode3() const { return (modeWord.get() >> 26) & 0x1F; }

  // regionBits: bits 1-4 region number.
  uint32_t region() const { return (regionBits.get() >> 1) & 0xF; }
  void setRegion(uint32_t r) {
    regionBits.set(static_cast<uint16_t>((regionBits.get() & ~0x1Eu) | ((r & 0xF) << 1)));
  }

  // flagWord: bits 0-3 databaseNumber, bit 8 convertedFlag.
  uint32_t databaseNumber() const { return flagWord.get() & 0xF; }
  bool convertedFlag() const { return (flagWord.get() >> 8) & 1; }
};

static_assert(sizeof(FrqRecord) == FrqRecord::kSize);
static_assert(offsetof(FrqRecord, frequencyHz) == 0);
static_assert(offsetof(FrqRecord, recordId) == 4);
static_assert(offsetof(FrqRecord, sourceTag) == 8);
static_assert(offsetof(FrqRecord, createdTime) == 12);
static_assert(offsetof(FrqRecord, longitudeMin) == 16);
static_assert(offsetof(FrqRecord, latitudeMin) == 18);
static_assert(offsetof(FrqRecord, stationName) == 20);
static_assert(offsetof(FrqRecord, callSign) == 52);
static_assert(offsetof(FrqRecord, languageName) == 68);
static_assert(offsetof(FrqRecord, siteName) == 100);
static_assert(offsetof(FrqRecord, languageWord) == 128);
static_assert(offsetof(FrqRecord, remarks) == 132);
static_assert(offsetof(FrqRecord, regionBits) == 230);
static_assert(offsetof(FrqRecord, power) == 232);
static_assert(offsetof(FrqRecord, countryText) == 236);
static_assert(offsetof(FrqRecord, rxSetting1) == 240);
static_assert(offsetof(FrqRecord, rxSetting2) == 242);
static_assert(offsetof(FrqRecord, rxSetting3) == 244);
static_assert(offsetof(FrqRecord, modeWord) == 250);
static_assert(offsetof(FrqRecord, drmWord) == 258);
static_assert(offsetof(FrqRecord, rxPresetBlock) == 274);
static_assert(offsetof(FrqRecord, schedule) == 327);
static_assert(offsetof(FrqRecord, flagWord) == 339);
static_assert(offsetof(FrqRecord, drmMarker) == 347);

/// Offsets inside the record used by the header record, whose texts may run on
/// past their data-record fields.
constexpr size_t kHeaderTitleOffset = 20;
constexpr size_t kHeaderNoteOffset = 132;
constexpr size_t kHeaderTitleMax = 111;  // ends before the note
constexpr size_t kHeaderNoteMax = 206;   // ends before flagWord

/// A fresh record with the program's default receiver presets: rxSetting1..3,
/// modeWord bits 16-31 and rxPresetBlock (bytes 274..326).
FrqRecord DefaultRecord(const ProgramTraits& t);

/// Scaled values cut to an integer and clamped to their 16-bit fields.
uint16_t ClampPower(double scaled);
int16_t ClampCoordinate(double scaled);
int16_t ClampCoordinate(long long v);

}  // namespace zw
