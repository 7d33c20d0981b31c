/*
 * Wraps another line decoder so that each record it decodes has its seven-bit day set rotated by
 * one day before the caller sees it; a worker's copy wraps its own fork and owns it.
 */
#include "sked/day_numbering.h"

namespace zw {

namespace {

class MondayFirst : public LineDecoder {
 public:
  MondayFirst(const LineDecoder& inner, std::unique_ptr<LineDecoder> own)
      : inner_(inner), own_(std::move(own)) {}

  std::unique_ptr<LineDecoder> ForWorker() const override {
    std::unique_ptr<LineDecoder> fork = inner_.ForWorker();
    if (fork == nullptr) return nullptr;
    const LineDecoder& forked = *fork;
    return std::make_unique<MondayFirst>(forked, std::move(fork));
  }

  void Decode(std::string_view text, bool rest, DecodedLine& out) const override {
    inner_.Decode(text, rest, out);
    for (int i = 0; i < out.records; ++i) MoveDaysToSundayFirst(out.record[i]);
  }

 private:
  const LineDecoder& inner_;
  std::unique_ptr<LineDecoder> own_;  // a worker's forked decoder
};

}  // namespace

void MoveDaysToSundayFirst(FrqRecord& r) {
  // Bits 28..22 are days 1..7: each day one bit down, day 7 (bit 22) to day 1.
  const uint32_t days = r.daySet();
  // Monday and Sunday, 1000001, become 0100000 | 1000000 = 1100000.
  const uint32_t moved = (days >> 1) | ((days & 1u) << 6);
  r.schedule.set((r.schedule.get() & ~(0x7Fu << 22)) | (moved << 22));
}

// The result keeps a reference and owns nothing here, so inner must outlive it.
std::unique_ptr<LineDecoder> MondayFirstDecoder(const LineDecoder& inner) {
  return std::make_unique<MondayFirst>(inner, nullptr);
}

}  // namespace zw
