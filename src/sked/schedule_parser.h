// The schedule list conversion of one run: reference data, then the list
// WorkDir\InputList\YSKElist.txt (in any of its forms, list_forms.h) line by
// line into the table through ConvertList with the schedule line decoder, the
// lines whose transmitter cannot be placed written to
// WorkDir\InputList\YSKEMissingLocations.txt.
#pragma once

#include <string>

#include "convert/convert_list.h"
#include "refdata/ref_tables.h"
#include "sked/list_banner.h"
#include "sked/schedule_line.h"
#include "sked/season_code.h"

namespace zw {

/// The list under WorkDir, and the report of the lines whose transmitter
/// cannot be placed: the list entry's files, which the program's entry and
/// steps name too.
inline constexpr char kScheduleListFile[] = "\\InputList\\YSKElist.txt";
inline constexpr char kMissingLocationsFile[] = "\\InputList\\YSKEMissingLocations.txt";

/// What a conversion of the schedule list reads beside what every
/// conversion does (ConvertContext); the warnings also say which reference
/// files could not be read.
struct SkedContext : ConvertContext {
  SeasonCodes season;      // cut from the identifiers
  RefTables& ref;          // loaded by RunScheduleConversion
  /// The day the list's digit 1 stands for (its banner): a Monday-first
  /// list's days are moved to the database's Sunday-first numbering.
  DayOne dayOne = DayOne::kNotSaid;
};

/// The schedule list and its missing-locations report.
extern const ListEntry kScheduleList;

/// Empties the table and the report, then converts every data line of the
/// list, asking lookups for the reference data. A list that cannot be read
/// leaves the table empty and the previous report as it was, and says so in
/// readError. ListCounts::recordsTaken counts two records for a line across
/// midnight.
ListCounts ConvertScheduleList(SkedContext& ctx, const ScheduleLookups& lookups);

/// The whole conversion: loads the language and country lists, the WMO
/// regions, the city list and the ADM list into ctx.ref, then converts the
/// list against them. Missing reference files leave their tables empty;
/// nothing stops the conversion.
ListCounts RunScheduleConversion(SkedContext& ctx);

}  // namespace zw
