/*
 * Builds records that carry a program's default presets and cuts scaled numbers down to the 16-bit
 * fields that hold them.
 */
#include "frqdb/frq_record.h"

#include <cmath>

namespace zw {

FrqRecord DefaultRecord(const ProgramTraits& t) {
  FrqRecord r;
  r.rxSetting1.set(1000);
  r.rxSetting2.set(9000);
  r.rxSetting3.set(0);
  // Bits 0-15, the country number, stay 0: a defaultModeHigh of 0x3167 gives 0x31670000.
  r.modeWord.set(static_cast<uint32_t>(t.defaultModeHigh) << 16);
  // word290 and the reserved bytes stay 0.
  RxPresetBlock& p = r.rxPresetBlock;
  p.word274.set(0x00780240u);
  p.word278.set(0x0320076Cu);
  p.word282.set(0x041004B0u);
  p.word286.set(0x420500FAu);
  p.word294.set(0x04B0002Cu);
  p.word298.set(0x010400A0u);
  p.word302.set(0x06A404FBu);
  p.word306.set(0x02320000u);
  p.word315.set(t.defaultPresetWord315);
  p.word319.set(t.defaultPresetWord319);
  return r;
}

uint16_t ClampPower(double scaled) {
  if (!(scaled > 0)) return 0;  // also NaN
  if (scaled >= 65535.0) return 65535;
  return static_cast<uint16_t>(std::trunc(scaled));
}

// The limits are tested before the cast because converting an out-of-range double to int16_t is
// undefined. Cutting goes toward zero, so -12.9 gives -12.
int16_t ClampCoordinate(double scaled) {
  if (std::isnan(scaled)) return 0;
  if (scaled <= -32768.0) return -32768;
  if (scaled >= 32767.0) return 32767;
  return static_cast<int16_t>(std::trunc(scaled));
}

int16_t ClampCoordinate(long long v) {
  if (v < -32768) return -32768;
  if (v > 32767) return 32767;
  return static_cast<int16_t>(v);
}

}  // namespace zw
