// Receiver presets for utility, time-signal, NAVTEX and digital transmissions,
// chosen by the station's remarks (trimmed):
//
//   "FSK 50Bd"  -> Data        "CW "  -> CW           "PSK 31" -> PSK
//   "U2 ..."    -> L/U+digit   "... time signal ..."  -> Time signal
//   "... NAVTEX ..." -> NAVTEX  "... DRM ..." -> DRM
#pragma once

#include <cstdint>

#include "frqdb/frq_record.h"

namespace zw {

enum class MwPreset { kNone, kData, kCw, kPsk, kLowerUpperDigit, kTimeSignal, kNavtex, kDrm };

/// The preset that the remarks select: the prefix tests first, then the text
/// tests; the first that succeeds wins.
MwPreset SelectPreset(const char* remarks);

/// Applies the preset's receiver settings and mode codes to r. DRM records
/// also get drmMarker and drmWord, built from countryNumber and
/// drmLanguageNumber (the language found by the name in languageName).
void ApplyPreset(MwPreset preset, int drmLanguageNumber, FrqRecord& r);

}  // namespace zw
