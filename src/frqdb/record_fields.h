// Helpers of the 348-byte record: the values packed into its words, taken
// apart for tools that show a record to a person (and the DRM word put
// together for the converters). The layout itself is FrqRecord's; nothing
// here reads a byte that FrqRecord does not name.
#pragma once

#include <cstdint>
#include <string>

#include "frqdb/frq_record.h"

namespace zw {

/// drmWord: bits 0-9 country, 10-18 language, 19-22 audio mode, 23-27 program
/// type, 28-31 audio coding.
struct DrmFields {
  uint32_t country = 0;
  uint32_t language = 0;
  uint32_t audioMode = 0;
  uint32_t programType = 0;
  uint32_t audioCoding = 0;
};
DrmFields DecodeDrmWord(uint32_t drmWord);
/// The word of the fields, each cut to the bits it has.
uint32_t EncodeDrmWord(const DrmFields& fields);

/// languageWord bits 16-31 (Towerwise records; 0 in Skedwise records).
inline uint32_t LanguageNumber(const FrqRecord& r) { return r.languageWord.get() >> 16; }

/// Day d (1..7) of the schedule's day set: bit 29 - d.
inline bool OnDay(const FrqRecord& r, int d) { return (r.schedule.get() >> (29 - d)) & 1u; }

/// True unless both coordinates are 0, the record's "no position".
inline bool HasPosition(const FrqRecord& r) {
  return r.longitudeMin.get() != 0 || r.latitudeMin.get() != 0;
}

/// The header record's title (from byte 20) and note (from byte 132), each
/// up to its terminator or the end of its area.
std::string HeaderTitleText(const FrqRecord& header);
std::string HeaderNoteText(const FrqRecord& header);

}  // namespace zw
