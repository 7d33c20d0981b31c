// A record as a list of named fields in readable units, the one source of what
// dump shows in every format and of what diff compares.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frqdb/frq_record.h"
#include "frqdb_tool/days.h"

namespace zw::tool {

struct Field {
  // kNumber: a JSON number; kWord: a code shown bare (hex, times, days);
  // kText: a text of the record, quoted in every format.
  enum Kind { kNumber, kWord, kText };
  std::string name;
  std::string value;  // empty number: not known (JSON null)
  Kind kind = kNumber;
  const char* unit = "";  // shown after the value in the text format
};

using FieldList = std::vector<Field>;

/// Every field of a data record. fileTag is the header's program tag, the
/// power scale when the record's own tag names no converter.
FieldList DataRecordFields(const FrqRecord& r, uint32_t fileTag);
/// The header record's fields.
FieldList HeaderRecordFields(const FrqRecord& h);

/// The value of a field by name, or empty.
std::string FieldValue(const FieldList& fields, std::string_view name);

// Readable forms, shared with stats and diff.
std::string KhzText(uint32_t hz);              // 6000, 1000.5
std::string MinuteText(uint32_t minute);        // 06:30, 24:00
std::string DegreesText(int minutes);           // 37.6, -0.0167
std::string HexText(uint32_t v, int digits);    // 0x03E8
std::string UtcText(uint32_t seconds);          // 2013-12-05 18:24:49 UTC

}  // namespace zw::tool
