#include "convert/midnight_split.h"

namespace zw {

namespace {
constexpr uint32_t kEndOfDay = 1440;
}  // namespace

int SplitAtMidnight(FrqRecord (&parts)[2]) {
  // The 11-bit fields as stored: 34:10 is 2050, stored as 2, and runs past midnight.
  if (parts[0].endMinute() >= parts[0].startMinute()) return 1;
  parts[1] = parts[0];
  parts[0].setEndMinute(kEndOfDay);
  parts[1].setStartMinute(0);
  return 2;
}

}  // namespace zw
