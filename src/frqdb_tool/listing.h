// One selected record as the short row that now and export show: the
// values a listener looks for, with the names beside the numbers.
#pragma once

#include <string>

#include "frqdb_tool/field_list.h"
#include "frqdb_tool/names.h"
#include "frqdb_tool/record_filter.h"

namespace zw::tool {

/// The row's fields, in column order: frequencyKhz, start, end, days (by
/// name), dayDigits (the lists' digits, 1 = Sunday), stationName, callSign,
/// languageName, languageNumber, language, countryNumber, country, siteName,
/// powerKw, powerAtLeast (1 when the power is the field's largest and the
/// transmitter may have more), latitude, longitude, region, and km when
/// withKm. Texts are as the record and the lists store them
/// (Windows-1252); language is the list's name for the number, else the
/// record's text; country the list's name, else empty.
FieldList ListingFields(const SelectedRecord& s, const Names& names, bool withKm);

/// The power in kW as text ("500", "0.5"), empty when the record's tag names
/// no converter and so no scale.
std::string PowerKwText(const SelectedRecord& s);

/// A distance as text with one decimal ("1234.5").
std::string KmText(double km);

/// CSV: a line of column names, then one line per record. Windows-1252
/// texts as stored; the caller converts the whole output.
void WriteListingCsv(const std::vector<SelectedRecord>& records, const Names& names, bool withKm,
                     std::ostream& out);

}  // namespace zw::tool
