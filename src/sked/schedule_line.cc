// One schedule line to one record, field by field at fixed columns:
//
//   " 6005 DEUTSCHE WELLE                1200-1400 1234567 German                   100    Nauen                  d   01254E5238N DW b12"
//    0-4  6-35                           36-44     46-52   54-76                  77-81    86-107                 109 113-123     125-139
//
// (the full column map is in schedule_line.h)
#include "sked/schedule_line.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/program.h"
#include "common/numbers.h"
#include "common/strings.h"
#include "frqdb/record_fields.h"
#include "sked/name_rules.h"
#include "sked/skedwise.h"

namespace zw {

namespace {

constexpr uint32_t kEndOfDay = 1440;

// The DRM service word: the line's country and language, audio mode 1,
// program type 0, audio coding 1.
uint32_t DrmWord(int countryNumber, int languageNumber) {
  return EncodeDrmWord({.country = static_cast<uint32_t>(countryNumber),
                        .language = static_cast<uint32_t>(languageNumber),
                        .audioMode = 1,
                        .programType = 0,
                        .audioCoding = 1});
}

bool IsEastWest(char c) { return c == 'E' || c == 'W'; }
bool IsNorthSouth(char c) { return c == 'N' || c == 'S'; }

// Ends the identifier at the first occurrence of cut; an empty cut (no
// season code) cuts nothing.
void CutCallSign(FrqRecord& r, const char* cut) {
  if (cut[0] != '\0') CutAt(r.callSign, cut);
}

void SetSpecialStation(FrqRecord& r, const char* callSign) {
  CopyField(r.callSign, callSign);
  r.rxSetting2.set(3000);
  r.setModeCodes(1, 18, r.modeCode3());
}

}  // namespace

bool IsScheduleStationLine(std::string_view line) {
  // Lines without a number of at least 100 kHz are headers, comments or
  // blank lines. A negative number is none either.
  const int64_t hz = static_cast<int64_t>(ReadDecimalInt(line.substr(0, 5))) * 1000;
  return hz >= 100000 && hz <= 0xFFFFFFFFll;
}

bool HoldsScheduleTimeField(std::string_view line) {
  if (line.size() < 45) return false;
  // Column 40 is any character, as the parser reads it.
  for (size_t i = 36; i < 45; ++i)
    if (i != 40 && (line[i] < '0' || line[i] > '9')) return false;
  return true;
}

bool BuildScheduleRecord(std::string_view text, const SeasonCodes& season,
                         const ScheduleLookups& lookups, FrqRecord& out) {
  // Padded with blanks to the full width, on the stack for the pieces the
  // list reader gives: no allocation per line.
  char buffer[256];
  std::string longer;
  std::string_view line;
  if (text.size() <= sizeof(buffer)) {
    const size_t width = std::max(text.size(), kScheduleLineWidth);
    std::memcpy(buffer, text.data(), text.size());
    std::memset(buffer + text.size(), ' ', width - text.size());
    line = std::string_view(buffer, width);
  } else {
    longer.assign(text);
    line = longer;
  }
  auto field = [&](size_t pos, size_t len) { return line.substr(pos, len); };
  auto integer = [&](size_t pos, size_t len) { return ReadDecimalInt(field(pos, len)); };

  if (!IsScheduleStationLine(line)) return false;
  const int64_t hz = static_cast<int64_t>(integer(0, 5)) * 1000;

  FrqRecord r = DefaultRecord(kSkedwiseTraits);
  bool drm = false;
  r.frequencyHz.set(static_cast<uint32_t>(hz));

  // Times are stored modulo 2048 in their 11-bit fields; the tests below look
  // at the stored values.
  r.setStartMinute(static_cast<uint32_t>(60 * integer(36, 2) + integer(38, 2)));
  r.setEndMinute(static_cast<uint32_t>(60 * integer(41, 2) + integer(43, 2)));
  if (r.startMinute() == 0 && r.endMinute() == 0) r.setEndMinute(kEndOfDay);

  CopyField(r.stationName, field(6, 30));
  TrimBoth(r.stationName);

  // Each day digit counts only at its own position.
  for (int j = 0; j < 7; ++j)
    if (line[46 + j] == static_cast<char>('1' + j)) r.setDay(j + 1);

  r.power.set(ClampPower(ReadDecimalNumber(field(77, 5)) * 10));

  CopyField(r.languageName, field(54, 23));
  if (CutAt(r.languageName, "(Digital") || CutAt(r.languageName, "(digital")) {
    drm = true;
  } else if (CutAt(r.stationName, "(DRM)")) {
    drm = true;  // the blank before the marker stays
  }
  TrimRightSlash(r.languageName);
  TrimBoth(r.languageName);
  ReplaceInLanguageName(r, "Kyrgyz", "Kirghiz");
  ReplaceInLanguageName(r, "Romanian\"Curierul roman", "Romanian (Curierul roman)");

  CopyField(r.siteName, field(86, 22));
  TrimBoth(r.siteName);

  char country[4];
  CopyField(country, field(109, 3));
  AsciiLowerInPlace(country);
  const int countryNumber = lookups.CountryNumber(country);
  r.setCountryNumber(static_cast<uint32_t>(countryNumber));

  if (drm) {
    r.rxSetting2.set(12000);
    r.setModeCodes(29, 24, r.modeCode3());
    r.drmWord.set(DrmWord(countryNumber, lookups.LanguageNumber(r.languageName)));
    r.drmMarker = 8;
    CutAt(r.stationName, "(DRM)");
  }

  CopyField(r.callSign, field(125, 15));
  CutCallSign(r, season.seasonCodeAsIs);
  CutCallSign(r, season.seasonCode);
  for (const char* cut : {"//", "/", ".", "-", "="}) CutCallSign(r, cut);
  TrimBoth(r.callSign);
  if (std::strstr(r.callSign, "your Ca") != nullptr) CopyField(r.callSign, "");

  long long longitude;
  long long latitude;
  if (IsNorthSouth(line[123]) && IsEastWest(line[118])) {
    // DDDMMhDDMMv; each group is read on its own, a group without digits is 0.
    longitude = 60LL * integer(113, 3) + integer(116, 2);
    latitude = 60LL * integer(119, 2) + integer(121, 2);
    if (line[118] == 'W') longitude = -longitude;
    if (line[123] == 'N') latitude = -latitude;  // the record keeps north negative
  } else {
    latitude = 60LL * integer(150, 3) + integer(154, 4);
    longitude = 60LL * integer(159, 4) + integer(164, 3);
  }
  r.longitudeMin.set(ClampCoordinate(longitude));
  r.latitudeMin.set(ClampCoordinate(latitude));

  // Two stations with receiver settings of their own; these win over the DRM
  // settings for the same fields.
  if (std::strstr(r.stationName, "Monaco Radio") != nullptr) SetSpecialStation(r, "3AC");
  if (std::strstr(r.stationName, "Radio Dniprovska Hvylya") != nullptr) SetSpecialStation(r, "PPRK");

  ApplyNameRules(r);
  // The region of the place the record ends up at: the Mayak rule and the
  // site rules put a record at their own place, whatever the line said.
  r.setRegion(static_cast<uint32_t>(lookups.Region(r.longitudeMin.get(), r.latitudeMin.get())));
  out = r;
  return true;
}

}  // namespace zw
