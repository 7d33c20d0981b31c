// A row of the schedule list in one of its column-named forms (comma-
// separated, JSON), and the fixed-column line it means. The line is then
// converted as any line of the fixed-column list, so every form of a list
// gives the same database.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zw {

/// The named columns, in the order of kScheduleColumnNames.
enum class ScheduleColumn {
  kFrequency,
  kTime,
  kDays,
  kStationName,
  kLanguage,
  kItu,
  kTxLocation,
  kCoordinates,
  kPower,
  kAzimuth,
  kRemarks,
};
constexpr size_t kScheduleColumnCount = 11;

inline constexpr std::array<std::string_view, kScheduleColumnCount> kScheduleColumnNames = {
    "frequency", "time",        "days",  "stationName", "language", "itu",
    "txLocation", "coordinates", "power", "azimuth",     "remarks",
};

/// The column a name stands for (ASCII case and blanks ignored).
std::optional<ScheduleColumn> FindScheduleColumn(std::string_view name);

struct ScheduleRow {
  /// Each field's text. Characters are code points, or the bytes themselves
  /// when singleByte (a list that is not UTF-8 is taken as already in the
  /// host's character set).
  std::array<std::u32string, kScheduleColumnCount> fields;
  bool singleByte = false;

  std::u32string& operator[](ScheduleColumn c) { return fields[static_cast<size_t>(c)]; }
  const std::u32string& operator[](ScheduleColumn c) const { return fields[static_cast<size_t>(c)]; }
  void Clear();
};

/// Appends the fixed-column line that row means, in the host's character
/// set, trailing blanks cut, ending in a line feed.
void AppendScheduleLine(const ScheduleRow& row, std::string* lines);

/// The fixed-column coordinate text of "372221N1405056E" and the like:
/// longitude DDDMM and its letter, then latitude DDMM and its letter
/// ("14051E3722N"). Nothing when the text has another shape.
std::optional<std::u32string> FixedColumnCoordinates(std::u32string_view text);

}  // namespace zw
