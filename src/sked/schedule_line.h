// One line of the shortwave schedule list to one frequency record.
//
// The list is fixed-column text, one broadcast per line; positions count from 0
// and a short line is padded with blanks to 168 characters first:
//
//            1         2         3         4         5         6         7         8         9        10        11        12        13
//  0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789
//   6005 DEUTSCHE WELLE                1200-1400 1234567 German                   100    Nauen                  d   01254E5238N DW b12
//
//   0-4 kHz | 6-35 station | 36-39 start HHMM | 41-44 end HHMM | 46-52 days (digit j+1 at 46+j)
//   54-76 language ("(Digital" / "(digital" marks DRM) | 77-81 kW | 86-107 site | 109-111 country
//   113-123 coordinates DDDMMhDDMMv (118 E/W, 123 N/S) | 125-139 identifier
//   second coordinate form, used when 118/123 hold no hemisphere letters:
//   150-152 latitude degrees, 154-157 minutes | 159-162 longitude degrees, 164-166 minutes
#pragma once

#include <memory>

#include <cstddef>
#include <string_view>

#include "frqdb/frq_record.h"
#include "sked/season_code.h"

namespace zw {

/// Every line is brought to this many characters with blanks before it is cut.
constexpr size_t kScheduleLineWidth = 168;

/// What the line parser asks of the reference data.
class ScheduleLookups {
 public:
  virtual ~ScheduleLookups() = default;
  /// Country number of the lower-cased three-character column, or 0.
  virtual int CountryNumber(const char* code) const = 0;
  /// Language number of a language name, or 0; removes one trailing comma
  /// from the text first.
  virtual int LanguageNumber(char* languageName) const = 0;
  /// WMO region of a point in minutes of arc (north negative), or 0.
  virtual int Region(int longitudeMin, int latitudeMin) const = 0;
  /// Whether the city list holds any city.
  virtual bool HasCities() const = 0;
  /// Coordinates and region of the record's site from the city list; leaves
  /// the record as it is when no city matches.
  virtual void ApplyCity(FrqRecord& r) const = 0;
  /// Look-ups that another thread may use while this one is in use, or null
  /// when there are none: the parse then asks this one from one thread only.
  virtual std::unique_ptr<ScheduleLookups> ForWorker() const { return nullptr; }
};

/// Whether the parser takes a line for a station line: columns 0-4 hold a
/// frequency of at least 100 kHz that fits 32 bits in hertz.
bool IsScheduleStationLine(std::string_view line);

/// Whether columns 36-44 hold a time field HHMM-HHMM: four digits, any
/// character, four digits. A list whose station lines all lack it is in
/// another layout.
bool HoldsScheduleTimeField(std::string_view line);

/// Builds the record of one line (line feed already removed, any length; it
/// is padded here). False when the line is not a data line: its frequency is
/// below 100 kHz, negative or does not fit 32 bits in hertz. The record then
/// stays as it was. The record comes out with the name rules applied and the
/// region of the place it has after them; splitting at midnight and the city
/// look-up are the caller's.
bool BuildScheduleRecord(std::string_view line, const SeasonCodes& season,
                         const ScheduleLookups& lookups, FrqRecord& out);

}  // namespace zw
