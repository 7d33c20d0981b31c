/*
 * Unpacks and packs the DRM word with matching masks and shifts, so the two functions must change
 * together, and copies the header's texts out of the raw record bytes.
 */
#include "frqdb/record_fields.h"

#include "app/program.h"

namespace zw {

namespace {
std::string TextIn(const FrqRecord& r, size_t offset, size_t maxLen) {
  const char* p = reinterpret_cast<const char*>(r.bytes() + offset);
  size_t n = 0;
  while (n < maxLen && p[n] != '\0') ++n;
  return std::string(p, n);
}
}  // namespace

DrmFields DecodeDrmWord(uint32_t w) {
  DrmFields d;
  d.country = w & 0x3FF;
  d.language = (w >> 10) & 0x1FF;
  d.audioMode = (w >> 19) & 0xF;
  d.programType = (w >> 23) & 0x1F;
  d.audioCoding = (w >> 28) & 0xF;
  return d;
}

// Masking before the shift keeps an oversized value out of its neighbour: country 0x400 becomes 0
// and leaves language bit 10 alone.
uint32_t EncodeDrmWord(const DrmFields& d) {
  return (d.country & 0x3FF) | (d.language & 0x1FF) << 10 | (d.audioMode & 0xF) << 19 | (d.programType & 0x1F) << 23 |
         (d.audioCoding & 0xF) << 28;
}

std::string HeaderTitleText(const FrqRecord& h) {
  return TextIn(h, kHeaderTitleOffset, kHeaderTitleMax);
}

std::string HeaderNoteText(const FrqRecord& h) {
  return TextIn(h, kHeaderNoteOffset, kHeaderNoteMax);
}

}  // namespace zw
