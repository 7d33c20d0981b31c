// The station text of an MW list line may open with a short identifier (a
// call sign such as 2GB or WABC) before a blank or a comma and the name:
//
//   "2GB Sydney"      -> callSign "2GB",  stationName "Sydney"
//   "WABC, New York"  -> callSign "WABC", stationName "New York"
//   "R Nacional"      -> stationName "R Nacional" (no identifier)
#pragma once

#include <string_view>

namespace zw {

/// Splits text (the station column, 40 characters where the line reaches
/// them) into callSign (at most 14 characters) and stationName (at most 31).
/// callSign is left as it was when no identifier is found. Neither field is
/// trimmed here.
void SplitStationField(char (&stationName)[32], char (&callSign)[16], std::string_view text);

}  // namespace zw
