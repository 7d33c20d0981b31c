// One station line of the MW list, in fixed columns (0-based):
//
//             1         2         3         4         5         6         7         8         9         0         1         2
//   0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789
//       9990600-1800     67D  DLF Mainflingen                         de     200.5DRM tests                          50.02       8.98
//
//   0-6   frequency kHz          16-22 day digits 1..7 in their places   66-67  language code
//   7-10  start HHMM             23-25 country code                      68-77  power kW (comma or point)
//   11    separator              26-65 station text (call sign, name)    78-107 remarks
//   12-15 end HHMM                                                       108-117 latitude, north positive
//                                                                        118-128 longitude, east positive
// Lines beginning with 'f' are skipped.
#include "mwlist/mw_parser.h"

#include "common/path.h"
#include "common/program.h"
#include "common/strings.h"
#include "common/text_lines.h"
#include "mwlist/mw_fields.h"
#include "mwlist/pool_filter.h"
#include "mwlist/service_presets.h"
#include "mwlist/station_field.h"
#include "refdata/country_code.h"

namespace zw {

namespace {

constexpr uint32_t kMinutesPerDay = 1440;
constexpr uint32_t kLanguageWordLow = 0x99FF;
constexpr int32_t kMaxFrequencyKhz = 4294967;  // the largest whose hertz fit 32 bits
constexpr int kProgressStart = 100;
constexpr int kProgressEnd = 200;
constexpr size_t kFrequencyWidth = 7;  // positions 0-6

void ReadSchedule(std::string_view line, FrqRecord& r) {
  bool dayGiven = false;
  for (size_t j = 0; j < 7; ++j) {
    size_t pos = 16 + j;
    if (pos < line.size() && line[pos] == static_cast<char>('1' + j)) {
      r.setDay(static_cast<int>(j) + 1);
      dayGiven = true;
    }
  }
  // Stored in the 11-bit fields, so modulo 2048.
  r.setStartMinute(static_cast<uint32_t>(FieldInt(line, 7, 2) * 60 + FieldInt(line, 9, 2)));
  r.setEndMinute(static_cast<uint32_t>(FieldInt(line, 12, 2) * 60 + FieldInt(line, 14, 2)));
  if (r.startMinute() == 0 && r.endMinute() == 0) {  // on the air all day, every day
    r.setEndMinute(kMinutesPerDay);
    r.setAllDays();
  } else if (!dayGiven) {
    r.setAllDays();
  }
}

void ReadCountry(std::string_view line, const MwLookups& lookups, FrqRecord& r) {
  FieldText(r.countryText, line, 23, 3);
  AsciiLowerInPlace(r.countryText);  // blanks kept: "d  "
  r.setCountryNumber(static_cast<uint32_t>(lookups.CountryNumber(r.countryText)));
  TrimBoth(r.countryText);
  AsciiUpperInPlace(r.countryText);
}

void ReadLanguage(std::string_view line, const MwLookups& lookups, FrqRecord& r) {
  int number = 0;
  // A code column that the line does not reach counts as blank.
  if (line.size() > 67 && line[66] != ' ' && line[67] != ' ') {
    const char code[2] = {AsciiLower(line[66]), AsciiLower(line[67])};
    char name[25] = {};
    number = lookups.LanguageByCode(code, name);
    CopyField(r.languageName, name);
    if (number != 0) r.setModeCodes(7, 11, 12);
  }
  r.languageWord.set((static_cast<uint32_t>(number) << 16) | kLanguageWordLow);
}

}  // namespace

int RefTableMwLookups::CountryNumber(const char* code) const {
  return countries_.Resolve(code, ref_.countryList, ref_.admList);
}
int RefTableMwLookups::LanguageByCode(const char code[2], char (&name)[25]) const {
  return FindLanguageByShortCode(ref_.languageList, code, name);
}
int RefTableMwLookups::LanguageByName(char* name) const { return FindLanguageByName(ref_.languageList, name); }
int RefTableMwLookups::Region(int longitudeMin, int latitudeMin) const {
  return regions_.Find(longitudeMin, latitudeMin);
}

bool BuildMwRecord(std::string_view line, const RefTables& ref, FrqRecord& r) {
  return BuildMwRecord(line, RefTableMwLookups(ref), r);
}

bool BuildMwRecord(std::string_view line, const MwLookups& lookups, FrqRecord& r) {
  r = DefaultRecord(kTowerwiseTraits);
  const int32_t khz = FieldInt(line, 0, 7);
  if (khz < 1 || khz > kMaxFrequencyKhz) return false;
  r.frequencyHz.set(static_cast<uint32_t>(khz) * 1000u);

  ReadSchedule(line, r);
  ReadCountry(line, lookups, r);

  SplitStationField(r.stationName, r.callSign, ColumnChars(line, 26, 40));
  TrimBoth(r.stationName);
  TrimBoth(r.callSign);

  ReadLanguage(line, lookups, r);
  r.power.set(ClampPower(FieldReal(line, 68, 10) * 100.0));

  FieldText(r.remarks, line, 78, 30);
  TrimBoth(r.remarks);
  const MwPreset preset = SelectPreset(r.remarks);
  const int drmLanguage = preset == MwPreset::kDrm ? lookups.LanguageByName(r.languageName) : 0;
  ApplyPreset(preset, drmLanguage, r);

  r.latitudeMin.set(ClampCoordinate(FieldReal(line, 108, 10) * -60.0));  // north negative
  r.longitudeMin.set(ClampCoordinate(FieldReal(line, 118, 11) * 60.0));
  const int x = r.longitudeMin.get(), y = r.latitudeMin.get();
  if (x != 0 && y != 0) r.setRegion(static_cast<uint32_t>(lookups.Region(x, y)) & 0xF);
  return true;
}

MwCounts ParseMwList(MwContext& ctx) {
  MwCounts counts;
  ctx.parsedRecords.Clear();
  LineReader in;
  if (!in.Open(ctx.env, MakePath(ctx.workDir, "\\InputList\\MWList.txt"))) {
    counts.readError = in.error();
    return counts;
  }

  ctx.view.SetProgress(kProgressStart);
  ListProgress progress(kProgressStart, kProgressEnd - kProgressStart, in);
  int shown = kProgressStart;
  // With the filter off the pool is empty and never asked.
  const PoolIndex poolIndex(ctx.pool);
  const CityIndex cityIndex(ctx.ref.cityMap);
  char buf[kLineBufferSize];
  size_t charsRead = 0;
  FrqRecord r;
  const RefTableMwLookups lookups(ctx.ref);
  LineNumbering numbering;
  auto note = [&](const LineOutcome& o) {
    if (ctx.lines != nullptr) ctx.lines->Note(o);
  };
  while (in.ReadLine(buf, &charsRead)) {
    ++counts.linesRead;
    const int position = progress.Advance(charsRead);
    if (position != shown) ctx.view.SetProgress(shown = position);

    std::string_view line(buf);
    numbering.Next(charsRead, line);
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    // Repeats are found when the writer sorts ParsedRecords.
    LineOutcome outcome{numbering.number(), LineFate::kRecord, line, 0, numbering.rest(), true};
    if (!line.empty() && line[0] == 'f') {
      outcome.fate = outcome.rest ? LineFate::kLongLineRest : LineFate::kHeader;
      note(outcome);
      continue;
    }
    if (!BuildMwRecord(line, lookups, r)) {
      outcome.fate = NoFrequencyFate(line, kFrequencyWidth, outcome.rest);
      note(outcome);
      continue;
    }
    ++counts.stationLines;

    if (r.endMinute() < r.startMinute()) {
      // Past midnight: the evening part goes in as it is, without the pool
      // and the city; the morning part goes on below.
      FrqRecord evening = r;
      evening.setEndMinute(kMinutesPerDay);
      ctx.parsedRecords.Append(evening);
      ++counts.recordsParsed;
      ++outcome.records;
      r.setStartMinute(0);
    }

    // With the filter off the pool is never loaded: no record has a counterpart.
    const PoolMatch match = ctx.poolFilterOn ? MatchPool(r, poolIndex) : kPoolNone;
    if (match == kPoolNone && FindNearestCity(r, cityIndex)) ++counts.namedAfterCity;
    if (match == kPoolSameStation && ctx.poolFilterOn) {
      ++counts.droppedInPool;
      if (outcome.records == 0) outcome.fate = LineFate::kInPool;
      note(outcome);
      continue;
    }
    if (match == kPoolMergedPresets) ++counts.mergedWithPool;
    ctx.parsedRecords.Append(r);
    ++counts.recordsParsed;
    ++outcome.records;
    note(outcome);
  }
  if (in.failed()) counts.readError = in.error();
  in.Close();
  ctx.view.SetProgress(kProgressEnd);
  return counts;
}

MwCounts ConvertMwList(MwContext& ctx) {
  LoadRefTables(ctx.env, ctx.installDir, ctx.workDir, CityTable::kCityMap, ctx.ref, ctx.warnings);
  return ParseMwList(ctx);
}

}  // namespace zw
