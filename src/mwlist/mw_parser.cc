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

#include <optional>

#include "app/program.h"
#include "common/path.h"
#include "common/strings.h"
#include "common/text_lines.h"
#include "frqdb/background_insert.h"
#include "mwlist/mw_fields.h"
#include "mwlist/pool_filter.h"
#include "mwlist/service_presets.h"
#include "mwlist/station_field.h"
#include "refdata/country_code.h"
#include "threads/line_batch.h"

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

// What one line gives, made apart from ParsedRecords.
struct BuiltMwLine {
  bool station = false;         // a station line
  LineFate fate{};              // kRecord for a station line, else why not
  bool split = false;           // past midnight: the evening part goes in first
  PoolMatch match = kPoolNone;  // of the record (the morning part when split)
  bool namedAfterCity = false;
  FrqRecord evening;            // start..1440, without the pool and the city
  FrqRecord record;
};

void BuildLine(std::string_view line, bool rest, const MwLookups& lookups, bool poolFilterOn,
               const PoolIndex& poolIndex, const CityIndex& cityIndex, BuiltMwLine& out) {
  out.station = out.split = out.namedAfterCity = false;
  out.match = kPoolNone;
  out.fate = LineFate::kRecord;
  if (!line.empty() && line[0] == 'f') {
    out.fate = rest ? LineFate::kLongLineRest : LineFate::kHeader;
    return;
  }
  FrqRecord& r = out.record;
  if (!BuildMwRecord(line, lookups, r)) {
    out.fate = NoFrequencyFate(line, kFrequencyWidth, rest);
    return;
  }
  out.station = true;
  if (r.endMinute() < r.startMinute()) {
    // Past midnight: the evening part goes in as it is, without the pool
    // and the city; the morning part goes on below.
    out.split = true;
    out.evening = r;
    out.evening.setEndMinute(kMinutesPerDay);
    r.setStartMinute(0);
  }
  // With the filter off the pool is never loaded: no record has a counterpart.
  out.match = poolFilterOn ? MatchPool(r, poolIndex) : kPoolNone;
  if (out.match == kPoolNone) out.namedAfterCity = FindNearestCity(r, cityIndex);
}

// The records of a batch's lines that go on to the table, in order: the
// evening part of a line past midnight, then the record unless the pool holds
// the station.
RecordChunk KeptRecordsChunk(const std::vector<BuiltMwLine>& lines, size_t count) {
  auto handed = [](const BuiltMwLine& b) {
    return b.station ? (b.split ? 1 : 0) + (b.match == kPoolSameStation ? 0 : 1) : 0;
  };
  size_t records = 0;
  for (size_t i = 0; i < count; ++i) records += static_cast<size_t>(handed(lines[i]));
  RecordChunk chunk(records);
  for (size_t i = 0; i < count; ++i) {
    const BuiltMwLine& b = lines[i];
    if (!b.station) continue;
    if (b.split) chunk.Add(b.evening);
    if (b.match != kPoolSameStation) chunk.Add(b.record);
  }
  return chunk;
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
  return regions_->Find(longitudeMin, latitudeMin);
}
std::unique_ptr<RefTableMwLookups> RefTableMwLookups::ForWorker() const {
  return std::unique_ptr<RefTableMwLookups>(new RefTableMwLookups(ref_, regions_));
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
  if (ctx.sortedRecords != nullptr) ctx.sortedRecords->Clear();
  LineReader in;
  const std::string listPath = MakePath(ctx.workDir, "\\InputList\\MWList.txt");
  if (!in.Open(ctx.env, listPath)) {
    counts.readError = in.error();
    return counts;
  }

  ctx.view.SetProgress(kProgressStart);
  ListProgress progress(kProgressStart, kProgressEnd - kProgressStart, in);
  int shown = kProgressStart;
  // With the filter off the pool is empty and never asked.
  const PoolIndex poolIndex(ctx.pool, ctx.workers + 1);
  const CityIndex cityIndex(ctx.ref.cityMap, ctx.workers + 1);
  const RefTableMwLookups lookups(ctx.ref);

  // Each line's records are built, matched against the pool and named on
  // the workers; ParsedRecords and the counts take them in list order.
  std::optional<BackgroundInsert> sorted;
  if (ctx.sortedRecords != nullptr) sorted.emplace(*ctx.sortedRecords, kTowerwiseTraits.compareRecords);
  auto handOn = [&](const FrqRecord& r) {
    if (!sorted) ctx.parsedRecords.Append(r);
  };

  RunLineWork<BuiltMwLine>(
      in, ctx.workers, ctx.view, [&] { return lookups.ForWorker(); },
      [&](const std::unique_ptr<RefTableMwLookups>& mine, std::string_view line, bool rest, BuiltMwLine& out) {
        BuildLine(line, rest, *mine, ctx.poolFilterOn, poolIndex, cityIndex, out);
      },
      // For the sorted table: each batch's records, made on the worker in the
      // order they are handed on, taken over by the table as they are.
      [&](std::vector<BuiltMwLine>& built, size_t count) {
        return sorted ? KeptRecordsChunk(built, count) : RecordChunk();
      },
      [&](const LineBatch& batch, const std::vector<BuiltMwLine>& lines, RecordChunk& chunk) {
        for (size_t i = 0; i < batch.lines.size(); ++i) {
          const LineBatch::Line& line = batch.lines[i];
          const BuiltMwLine& b = lines[i];
          ++counts.linesRead;
          const int position = progress.Advance(line.charsRead);
          if (position != shown) ctx.view.SetProgress(shown = position);
          // Repeats are found when the records are sorted.
          LineOutcome outcome{line.number, b.fate, batch.Text(line), 0, line.rest, true};
          if (b.station) {
            ++counts.stationLines;
            if (b.split) {
              handOn(b.evening);
              ++counts.recordsParsed;
              ++outcome.records;
            }
            if (b.namedAfterCity) ++counts.namedAfterCity;
            if (b.match == kPoolSameStation) {
              ++counts.droppedInPool;
              if (outcome.records == 0) outcome.fate = LineFate::kInPool;
            } else {
              if (b.match == kPoolMergedPresets) ++counts.mergedWithPool;
              handOn(b.record);
              ++counts.recordsParsed;
              ++outcome.records;
            }
          }
          if (ctx.lines != nullptr) ctx.lines->Note(outcome);
        }
        if (sorted) sorted->Add(std::move(chunk));
      });
  if (sorted) sorted->Finish();

  // Lines that end in CR alone read as a few long lines, which may give a
  // few records: refused, unless they gave none at all.
  if (!in.ReadWhole())
    counts.readError = in.error();
  else if (in.CarriageReturnsOnly() && counts.stationLines > 0)
    counts.readError = CarriageReturnsOnlyError(listPath);
  in.Close();
  ctx.view.SetProgress(kProgressEnd);
  return counts;
}

MwCounts ConvertMwList(MwContext& ctx) {
  LoadRefTables(ctx.env, ctx.installDir, ctx.workDir, CityTable::kCityMap, ctx.ref, ctx.warnings);
  return ParseMwList(ctx);
}

}  // namespace zw
