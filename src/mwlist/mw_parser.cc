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

#include <algorithm>
#include <optional>

#include "app/program.h"
#include "common/strings.h"
#include "convert/midnight_split.h"
#include "mwlist/mw_fields.h"
#include "mwlist/pool_filter.h"
#include "mwlist/service_presets.h"
#include "mwlist/station_field.h"
#include "mwlist/towerwise.h"
#include "refdata/country_code.h"
#include "threads/parallel_tasks.h"

namespace zw {

namespace {

constexpr uint32_t kMinutesPerDay = 1440;
constexpr uint32_t kLanguageWordLow = 0x99FF;
constexpr int32_t kMaxFrequencyKhz = 4294967;  // the largest whose hertz fit 32 bits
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

// The MW list's lines: the records of a line after the pool filter, named
// after a city near them.
class MwDecoder : public LineDecoder {
 public:
  MwDecoder(std::unique_ptr<RefTableMwLookups> lookups, bool poolFilterOn, const PoolIndex& poolIndex,
            const CityIndex& cityIndex)
      : lookups_(std::move(lookups)), poolFilterOn_(poolFilterOn), poolIndex_(poolIndex), cityIndex_(cityIndex) {}

  std::unique_ptr<LineDecoder> ForWorker() const override {
    return std::make_unique<MwDecoder>(lookups_->ForWorker(), poolFilterOn_, poolIndex_, cityIndex_);
  }

  void Decode(std::string_view line, bool rest, DecodedLine& out) const override {
    out.data = false;
    out.records = 0;
    out.marks = 0;
    out.fate = LineFate::kRecord;
    if (!line.empty() && line[0] == 'f') {
      out.fate = rest ? LineFate::kLongLineRest : LineFate::kHeader;
      return;
    }
    FrqRecord& r = out.record[0];
    if (!BuildMwRecord(line, *lookups_, r)) {
      out.fate = NoFrequencyFate(line, kFrequencyWidth, rest);
      return;
    }
    out.data = true;
    // The pool and the city look at the station and its place, never at its
    // times: a line is matched once, and across midnight both parts are
    // what the match made of it. With the filter off the pool is never
    // loaded: no record has a counterpart.
    const PoolMatch match = poolFilterOn_ ? MatchPoolToDrop(r, poolIndex_) : kPoolNone;
    if (match == kPoolSameStation) {
      out.marks |= 1 << kMarkInPool;
      out.fate = LineFate::kInPool;
      return;
    }
    if (match == kPoolNone && FindNearestCity(r, cityIndex_)) out.marks |= 1 << kMarkNamedAfterCity;
    if (match == kPoolMergedPresets) out.marks |= 1 << kMarkMergedWithPool;
    out.records = SplitAtMidnight(out.record);
  }

 private:
  std::unique_ptr<RefTableMwLookups> lookups_;
  bool poolFilterOn_;
  const PoolIndex& poolIndex_;
  const CityIndex& cityIndex_;
};

}  // namespace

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

const ListEntry kMwList = {
    .program = &kTowerwiseTraits,
    .listFile = "\\InputList\\MWList.txt",
    .openList = OpenPlainList,
    .reportFile = nullptr,
};

namespace {
MwCounts ConvertWithIndexes(MwContext& ctx, const PoolIndex& poolIndex, const CityIndex& cityIndex) {
  const MwDecoder decoder(std::make_unique<RefTableMwLookups>(ctx.ref), ctx.poolFilterOn, poolIndex, cityIndex);
  return MwCounts{ConvertList(kMwList, decoder, ctx)};
}
}  // namespace

MwCounts ConvertMwList(MwContext& ctx) {
  // With the filter off the pool is empty and never asked.
  const PoolIndex poolIndex(ctx.pool, ctx.workers + 1, ctx.threads);
  const CityIndex cityIndex(ctx.ref.cityMap, ctx.workers + 1, ctx.threads);
  return ConvertWithIndexes(ctx, poolIndex, cityIndex);
}

MwCounts RunMwConversion(MwContext& ctx, const std::function<void(int threads)>& loadPool) {
  // The pool with its index, and the reference data with the city index,
  // need nothing of each other: the pool is loaded on this thread (which
  // alone shows progress) while the rest is loaded on another, when the
  // run can start one. Each side has half the run's threads, so that
  // neither takes them all while the other waits for them. The warnings
  // keep their order: the pool's are the caller's, then the reference
  // files' here.
  const int threads = ctx.workers + 1;
  const int besideThreads = std::max(threads / 2, 1);
  const int hereThreads = std::max(threads - besideThreads, 1);
  std::optional<PoolIndex> poolIndex;
  std::optional<CityIndex> cityIndex;
  RunBeside(
      ctx.threads,
      [&] {
        if (loadPool) loadPool(hereThreads);
        poolIndex.emplace(ctx.pool, hereThreads, ctx.threads);
      },
      [&] {
        LoadRefTables(ctx.env, ctx.installDir, ctx.workDir, CityTable::kCityMap, ctx.ref, ctx.warnings);
        cityIndex.emplace(ctx.ref.cityMap, besideThreads, ctx.threads);
        if (ctx.besideLoading) ctx.besideLoading();
      });
  return ConvertWithIndexes(ctx, *poolIndex, *cityIndex);
}

}  // namespace zw
