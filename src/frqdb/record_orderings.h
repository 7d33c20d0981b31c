// The two record orderings of the frequency database, and the leading keys
// from which a table's search decides most comparisons without reading the
// records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frqdb/frq_record.h"

namespace zw {

using CompareFn = int (*)(const FrqRecord& a, const FrqRecord& b);

/// The program's ordering of a new record a against a table record b.
/// Towerwise's compares station names upper-cased (ASCII), with trailing
/// blanks, tabs, CR and LF cut and no leading quote skipped.
int CompareRecordsSkedwise(const FrqRecord& a, const FrqRecord& b);
int CompareRecordsTowerwise(const FrqRecord& a, const FrqRecord& b);

// The leading keys of a record under one of the two orderings: both begin
// with the frequency, ascending; then Towerwise's compares the station name,
// the days and the start; Skedwise's the position class or, when one of the
// two classes is (0, 0), the station name, then the days, start and end, then
// the station name. A search decides most of its probes from these without
// reading the record. 4-byte fields, so that a table slot takes 24 bytes.
struct LeadingKeys {
  uint32_t frequencyHz;
  uint32_t nameHigh, nameLow;  // first 8 bytes of the name as the ordering prepares it
  uint32_t schedule;           // days, start and end as one number in the ordering's order
  uint8_t positionClass;       // latitude class << 2 | longitude class (Skedwise)
  bool shortName;              // the prepared name has at most 8 bytes: the above are all of it
  uint64_t name() const { return static_cast<uint64_t>(nameHigh) << 32 | nameLow; }
};

/// An ordering whose leading keys the table keeps: how they are made, and
/// how two records compare from them alone (kRecordsDecide: they do not
/// decide, the records do).
struct KeyedOrdering {
  static constexpr int kRecordsDecide = 2;
  CompareFn compare;
  LeadingKeys (*keysOf)(const FrqRecord& r);
  int (*compareKeys)(const LeadingKeys& a, const LeadingKeys& b);
};

/// The keyed ordering whose compare is compare, or nullptr when the table
/// must read the records at every probe.
const KeyedOrdering* KeyedOrderingOf(CompareFn compare);

}  // namespace zw
