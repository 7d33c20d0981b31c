// The database numbers days as the schedule lists do, day 1 = Sunday
// (bit 28 Sunday ... bit 22 Saturday). A list whose banner says
// "Day 1 = Monday" has its days moved to that numbering as it is read:
// Monday's digit 1 becomes 2, ..., Saturday's 6 becomes 7, Sunday's 7 becomes 1.
#pragma once

#include <memory>

#include "convert/convert_list.h"
#include "frqdb/frq_record.h"

namespace zw {

/// The day set of a record of a Monday-first list, moved to Sunday-first.
void MoveDaysToSundayFirst(FrqRecord& r);

/// A decoder that gives what inner gives, with the days of every record moved.
std::unique_ptr<LineDecoder> MondayFirstDecoder(const LineDecoder& inner);

}  // namespace zw
