/*
 * Picks a receiver preset from a station's remarks and writes it into the station's record.
 * SelectPreset turns the text into a preset value, and ApplyPreset looks that value up in a
 * constant table and overwrites the matching fields in place. The two share no state, so a caller
 * passes the result of the first to the second. The country number must be in the record before a
 * DRM preset is applied, because it is packed into the DRM word.
 */
#include "mwlist/service_presets.h"

#include <cstring>

#include "frqdb/record_fields.h"

namespace zw {

namespace {

// Negative, so it cannot collide with a setting or mode code in the table.
constexpr int kKeep = -1;  // the field stays as it is

struct PresetRow {
  MwPreset preset;
  int rxSetting1, rxSetting2, rxSetting3;
  int modeCode1, modeCode2, modeCode3;
};

// clang-format off
constexpr PresetRow kPresets[] = {
  //  preset                      rx1    rx2    rx3      mode1  mode2  mode3
  {MwPreset::kData,             100,   2000,  0x3000,  1,     18,    kKeep},
  {MwPreset::kCw,               100,   2000,  0x3800,  1,     18,    7},
  {MwPreset::kPsk,              100,   2000,  0x3101,  1,     18,    7},
  {MwPreset::kLowerUpperDigit,  100,   2000,  0x3802,  1,     18,    6},
  {MwPreset::kTimeSignal,       100,   2000,  0x3C00,  1,     18,    13},
  {MwPreset::kNavtex,           100,   2000,  0x3012,  1,     18,    14},
  {MwPreset::kDrm,              kKeep, 12000, kKeep,   29,    24,    kKeep},
};
// clang-format on

// NAVTEX receivers use their own two values of the preset block.
constexpr uint32_t kNavtexBlock302 = 0x05A504FBu;
constexpr uint32_t kNavtexBlock306 = 0x42640002u;

constexpr uint8_t kDrmMarker = 8;
constexpr uint32_t kDrmAudioMode = 1;
constexpr uint32_t kDrmAudioCoding = 1;  // the programme type stays 0

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool Prefix(const char* r, const char* p) { return std::strncmp(r, p, std::strlen(p)) == 0; }

void SetIfGiven(LeU16& field, int v) {
  if (v != kKeep) field.set(static_cast<uint16_t>(v));
}

}  // namespace

MwPreset SelectPreset(const char* remarks) {
  // Prefix tests on the first characters (past the end of the text they are 0).
  char r[6] = {};
  // Six characters are just enough for "/MSK" at offset 2: "GM/MSK 200" is cut to "GM/MSK".
  // Shorter remarks leave zeros behind, so "CW" alone fails the "CW " test.
  for (size_t i = 0; i < sizeof(r) && remarks[i] != '\0'; ++i) r[i] = remarks[i];
  if (Prefix(r, "FSK") || Prefix(r, "F1B") || Prefix(r, "MSK") || std::strncmp(r + 2, "/MSK", 4) == 0 ||
      Prefix(r, "ASCI"))
    return MwPreset::kData;
  if (Prefix(r, "CW ")) return MwPreset::kCw;
  if (Prefix(r, "PSK ")) return MwPreset::kPsk;
  if ((r[0] == 'L' || r[0] == 'U') && IsDigit(r[1])) return MwPreset::kLowerUpperDigit;
  // Text tests on the whole remarks.
  if (std::strstr(remarks, "time signal") || std::strstr(remarks, "Time signal"))
    return MwPreset::kTimeSignal;
  // Tested before DRM, so "NAVTEX DRM" selects NAVTEX.
  if (std::strstr(remarks, "NAVTEX")) return MwPreset::kNavtex;
  if (std::strstr(remarks, "DRM")) return MwPreset::kDrm;
  return MwPreset::kNone;
}

void ApplyPreset(MwPreset preset, int drmLanguageNumber, FrqRecord& r) {
  const PresetRow* row = nullptr;
  for (const PresetRow& p : kPresets)
    if (p.preset == preset) row = &p;
  // kNone has no row, so the record stays untouched.
  if (row == nullptr) return;

  SetIfGiven(r.rxSetting1, row->rxSetting1);
  SetIfGiven(r.rxSetting2, row->rxSetting2);
  SetIfGiven(r.rxSetting3, row->rxSetting3);
  // The three codes are set together, so a kept third code is read back first: 7/11/12 becomes
  // 1/18/12 for kData.
  r.setModeCodes(static_cast<uint32_t>(row->modeCode1), static_cast<uint32_t>(row->modeCode2),
                 row->modeCode3 == kKeep ? r.modeCode3() : static_cast<uint32_t>(row->modeCode3));

  if (preset == MwPreset::kNavtex) {
    r.rxPresetBlock.word302.set(kNavtexBlock302);
    r.rxPresetBlock.word306.set(kNavtexBlock306);
  }
  if (preset == MwPreset::kDrm) {
    // Country 276 (0x114) with language 0 gives 0x10080114.
    r.drmWord.set(EncodeDrmWord({.country = r.countryNumber(),
                                 .language = static_cast<uint32_t>(drmLanguageNumber),
                                 .audioMode = kDrmAudioMode,
                                 .programType = 0,
                                 .audioCoding = kDrmAudioCoding}));
    r.drmMarker = kDrmMarker;
  }
}

}  // namespace zw
