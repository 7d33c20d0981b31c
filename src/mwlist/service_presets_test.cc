#include "mwlist/service_presets.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "mwlist/towerwise.h"

namespace zw {
namespace {

struct SelectCase {
  const char* remarks;
  MwPreset preset;
};

// Rows whose remarks satisfy two tests fix the order of the chain: testing for DRM before NAVTEX
// would break "NAVTEX DRM".
const SelectCase kSelectCases[] = {
    {"FSK 50Bd", MwPreset::kData},
    {"F1B 100Bd", MwPreset::kData},
    {"MSK", MwPreset::kData},
    {"GM/MSK 200", MwPreset::kData},        // /MSK at the third character
    {"ASCII 75", MwPreset::kData},
    {"CW beacon", MwPreset::kCw},
    {"CW", MwPreset::kNone},                // the blank is part of the test
    {"PSK 31", MwPreset::kPsk},
    {"PSK31", MwPreset::kNone},
    {"U2 weather", MwPreset::kLowerUpperDigit},
    {"L1", MwPreset::kLowerUpperDigit},
    {"USB voice", MwPreset::kNone},         // second character is not a digit
    {"Time signal DCF77", MwPreset::kTimeSignal},
    {"coded time signal", MwPreset::kTimeSignal},
    {"TIME SIGNAL", MwPreset::kNone},       // case matters
    {"coast NAVTEX 518", MwPreset::kNavtex},
    {"NAVTEX and time signal", MwPreset::kTimeSignal},  // text tests in order
    {"DRM 10kHz", MwPreset::kDrm},
    {"NAVTEX DRM", MwPreset::kNavtex},
    {"FSK with DRM", MwPreset::kData},      // a prefix test beats a text test
    {"CW and time signal", MwPreset::kCw},
    {"U5 NAVTEX", MwPreset::kLowerUpperDigit},
    {"", MwPreset::kNone},
    {"news and music", MwPreset::kNone},
};

TEST(SpecialPresets, SelectionOrder) {
  for (const SelectCase& c : kSelectCases) EXPECT_EQ(SelectPreset(c.remarks), c.preset) << c.remarks;
}

// The expected values are those left in the record afterwards, so where a preset keeps a field the
// row repeats the starting value: kData ends with mode3 12, and kDrm with rx1 1000 and rx3 0.
struct ApplyCase {
  MwPreset preset;
  uint16_t rx1, rx2, rx3;
  uint32_t mode1, mode2, mode3;
};

// Starting from the default record with a known language (7 / 11 / 12).
const ApplyCase kApplyCases[] = {
    {MwPreset::kNone, 1000, 9000, 0, 7, 11, 12},
    {MwPreset::kData, 100, 2000, 0x3000, 1, 18, 12},
    {MwPreset::kCw, 100, 2000, 0x3800, 1, 18, 7},
    {MwPreset::kPsk, 100, 2000, 0x3101, 1, 18, 7},
    {MwPreset::kLowerUpperDigit, 100, 2000, 0x3802, 1, 18, 6},
    {MwPreset::kTimeSignal, 100, 2000, 0x3C00, 1, 18, 13},
    {MwPreset::kNavtex, 100, 2000, 0x3012, 1, 18, 14},
    {MwPreset::kDrm, 1000, 12000, 0, 29, 24, 12},
};

TEST(SpecialPresets, ReceiverSettingsAndModeCodes) {
  for (const ApplyCase& c : kApplyCases) {
    FrqRecord r = DefaultRecord(kTowerwiseTraits);
    r.setCountryNumber(276);
    r.setModeCodes(7, 11, 12);
    // Taken after the setters, so a difference from it can come only from ApplyPreset.
    FrqRecord before = r;
    ApplyPreset(c.preset, 0, r);
    // Adds the preset's number to the failure messages below, which would otherwise not tell the
    // cases apart.
    SCOPED_TRACE(static_cast<int>(c.preset));
    EXPECT_EQ(r.rxSetting1.get(), c.rx1);
    EXPECT_EQ(r.rxSetting2.get(), c.rx2);
    EXPECT_EQ(r.rxSetting3.get(), c.rx3);
    EXPECT_EQ(r.modeCode1(), c.mode1);
    EXPECT_EQ(r.modeCode2(), c.mode2);
    EXPECT_EQ(r.modeCode3(), c.mode3);
    // Writing the mode codes must leave the country number alone.
    EXPECT_EQ(r.countryNumber(), 276);
    // Only NAVTEX changes the preset block, only DRM the DRM fields.
    for (size_t i = 274; i <= 326; ++i) {
      // The two four-byte words at 302 and 306 cover bytes 302 to 309. The rest of 274 to 326 must
      // match the snapshot even for NAVTEX.
      bool navtexBytes = c.preset == MwPreset::kNavtex && i >= 302 && i <= 309;
      if (!navtexBytes) {
        EXPECT_EQ(r.bytes()[i], before.bytes()[i]) << i;
      }
    }
    // The default record has both DRM fields at zero, and the other presets must leave them so.
    if (c.preset != MwPreset::kDrm) {
      EXPECT_EQ(r.drmWord.get(), 0u);
      EXPECT_EQ(r.drmMarker, 0);
    }
  }
}

TEST(SpecialPresets, NavtexPresetBlock) {
  FrqRecord r = DefaultRecord(kTowerwiseTraits);
  ApplyPreset(MwPreset::kNavtex, 0, r);
  EXPECT_EQ(r.rxPresetBlock.word302.get(), 0x05A504FBu);
  EXPECT_EQ(r.rxPresetBlock.word306.get(), 0x42640002u);
  // The word before the two and the five bytes after them keep the default record's values, which
  // shows that the writes stay within their eight bytes.
  EXPECT_EQ(r.rxPresetBlock.word298.get(), 0x010400A0u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.rxPresetBlock.reserved310), 5),
            std::string(5, '\0'));
}

TEST(SpecialPresets, DrmWordAndMarker) {
  FrqRecord r = DefaultRecord(kTowerwiseTraits);
  r.setCountryNumber(0x7FF);  // only the low 10 bits go in: 0x3FF
  ApplyPreset(MwPreset::kDrm, 0x3AB, r);  // the language is masked to 9 bits: 0x1AB
  EXPECT_EQ(r.drmWord.get(), 0x100EAFFFu);  // country 0x3FF, language 0x1AB, audio mode 1, coding 1
  EXPECT_EQ(r.drmMarker, 8);

  FrqRecord g = DefaultRecord(kTowerwiseTraits);
  g.setCountryNumber(276);
  ApplyPreset(MwPreset::kDrm, 0, g);
  EXPECT_EQ(g.drmWord.get(), 0x10080114u);
}

}  // namespace
}  // namespace zw
