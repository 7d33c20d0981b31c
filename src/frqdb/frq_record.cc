#include "frqdb/frq_record.h"

#include <cmath>

namespace zw {

void PutRecordU32(FrqRecord& r, size_t offset, uint32_t v) { EncodeFixed32(r.bytes() + offset, v); }
uint32_t GetRecordU32(const FrqRecord& r, size_t offset) { return DecodeFixed32(r.bytes() + offset); }

FrqRecord DefaultRecord(const ProgramTraits& t) {
  FrqRecord r;
  r.rxSetting1.set(1000);
  r.rxSetting2.set(9000);
  r.rxSetting3.set(0);
  r.modeWord.set(static_cast<uint32_t>(t.defaultModeHigh) << 16);
  // rxPresetBlock as 32-bit values at their offsets; 290, 310..314, 323..326 stay 0.
  PutRecordU32(r, 274, 0x00780240u);
  PutRecordU32(r, 278, 0x0320076Cu);
  PutRecordU32(r, 282, 0x041004B0u);
  PutRecordU32(r, 286, 0x420500FAu);
  PutRecordU32(r, 294, 0x04B0002Cu);
  PutRecordU32(r, 298, 0x010400A0u);
  PutRecordU32(r, 302, 0x06A404FBu);
  PutRecordU32(r, 306, 0x02320000u);
  PutRecordU32(r, 315, t.presetBlock315);
  PutRecordU32(r, 319, t.presetBlock319);
  return r;
}

uint16_t ClampPower(double scaled) {
  if (!(scaled > 0)) return 0;  // also NaN
  if (scaled >= 65535.0) return 65535;
  return static_cast<uint16_t>(std::trunc(scaled));
}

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
