// The record selection that dump, stats, now, map and export share:
//
//   --at "[DAY ]HH:MM"   on the air then (UTC; DAY Mon..Sun, else today)
//   --now                on the air at the run's time (SOURCE_DATE_EPOCH when set)
//   --khz FROM-TO        frequency in kHz, both ends included
//   --band NAME          a band as stats names it: 31m, "31 m", MW, LW, SW ...
//   --language TEXT      the record's language text or its list name or code,
//                        or another name of the same language (Farsi, Persian)
//   --country NAME|NUMBER
//   --region N|NAME      WMO region 0..7, by number or name
//   --station TEXT       station names or call signs that hold TEXT
//   --min-kw N           transmitters of at least N kW
//   --near LAT,LON       the listener, degrees north and east; adds the distance
//   --within KM          only records at most KM from --near
//   --sort khz|km        the order of the records (file order without it)
//
// A command takes these options through the rows of FilterOptions, resolves
// the filter once its arguments and files are read, then asks Matches per
// record. A name that matches nothing (a language, country, region or
// station that no list and no record knows) is refused, with the closest
// names, rather than giving no records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/command_options.h"
#include "frqdb/frq_record.h"
#include "os/env.h"
#include "frqdb_tool/db_file.h"
#include "frqdb_tool/languages.h"
#include "frqdb_tool/names.h"

namespace zw::tool {

struct GeoPoint {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
};

struct RecordFilter {
  // As given on the command line.
  std::string atText;       // --at
  bool now = false;         // --now
  std::string countryText;  // --country
  std::string languageText;  // --language (UTF-8)
  std::string regionText;    // --region
  std::string stationText;   // --station (UTF-8)

  // Resolved.
  bool atTime = false;
  int day = 0;     // the lists' day digit: 1 = Sunday .. 7 = Saturday; 0 not given
  int minute = 0;  // 0..1439
  uint32_t fromHz = 0, toHz = UINT32_MAX;
  std::optional<uint32_t> country;  // the country number
  std::optional<int> region;
  std::optional<LanguageWant> language;
  std::optional<double> minKw;
  std::optional<GeoPoint> near;
  std::optional<double> withinKm;
  enum class Sort { kFile, kKhz, kKm } sort = Sort::kFile;
};

/// The filter's options, as rows of the option table that take their
/// values into *f (which must outlive them), in the order --help lists them.
std::vector<CommandLineOption> FilterOptions(RecordFilter* f);

/// Reads "[DAY ]HH:MM" (DAY Mon..Sun, also Mo, Monday; any letter case):
/// *day the lists' day digit (0 without DAY) and *minute. False with *why.
bool ReadDayTime(const std::string& text, int* day, int* minute, std::string* why);

/// Settles what needs the clock, the lists or the records: --now and the day
/// of --at from the run's time (SOURCE_DATE_EPOCH when set, else env's
/// clock), a country, language or region name through names and the records
/// of files. False with *err, which offers the closest names.
bool ResolveFilter(Env& env, const Names& names, const std::vector<const DbFile*>& files,
                   RecordFilter* f, std::string* err);

/// True when the record is on the air at day (1..7, Sunday first) and minute
/// (0..1439). A record without days is on every day; start 00:00 and end
/// 24:00 is on all day; a start equal to its end (a record without times)
/// is never on; a start after its end runs past midnight into the next day.
bool OnAirAt(const FrqRecord& r, int day, int minute);

/// Great-circle distance in km between two points (mean Earth radius).
double DistanceKm(GeoPoint a, GeoPoint b);
/// The record's transmitter position; none when it has none.
std::optional<GeoPoint> RecordPosition(const FrqRecord& r);

/// True when the record passes every part of the filter. fileTag: the
/// header's sourceTag, the power scale when the record's own tag has none.
bool Matches(const RecordFilter& f, const FrqRecord& r, uint32_t fileTag, const Names& names);

/// The record's power in kW; none when its tag names no converter (no scale)
/// or it has no power. *atTop: the stored value is the field's largest, so
/// the transmitter has at least that much.
std::optional<double> RecordKw(const FrqRecord& r, uint32_t fileTag, bool* atTop = nullptr);

/// True when the station name or the call sign holds text (UTF-8, ASCII
/// letters without regard to case).
bool StationHolds(const FrqRecord& r, std::string_view text);

/// One selected record and what the filter learnt of it.
struct SelectedRecord {
  const FrqRecord* record = nullptr;
  uint32_t fileTag = 0;      // the header's sourceTag (the power scale)
  size_t number = 0;         // 1-based in its file
  std::optional<double> km;  // from --near, when the record has a position
};

/// The records of the files that match, sorted as the filter says.
std::vector<SelectedRecord> SelectRecords(const std::vector<const DbFile*>& files,
                                          const RecordFilter& f, const Names& names);

}  // namespace zw::tool
