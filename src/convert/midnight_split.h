// A broadcast whose end lies before its start runs past midnight. Both list
// decoders store it as two records, start..24:00 and 00:00..end, alike in
// everything else: every look-up a line's record goes through is made before
// the split, so both parts carry its place, its names and its presets.
#pragma once

#include "frqdb/frq_record.h"

namespace zw {

/// parts[0] is a line's finished record. When it runs past midnight (its end,
/// as stored, before its start), parts[0] becomes start..24:00 and parts[1]
/// 00:00..end, and the result is 2; otherwise parts[0] stays and it is 1.
int SplitAtMidnight(FrqRecord (&parts)[2]);

}  // namespace zw
