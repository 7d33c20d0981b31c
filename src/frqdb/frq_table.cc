#include "frqdb/frq_table.h"

#include <algorithm>
#include <cstring>

#include "common/strings.h"

namespace zw {

namespace {

// Prepares a name for comparison on a copy: optional skip of one leading
// apostrophe or grave accent, ASCII upper case, TrimRight.
void PrepareName(const char* src, size_t cap, bool skipQuote, char (&out)[128]) {
  size_t n = FieldLength(src, cap);
  if (skipQuote && n > 0 && (src[0] == '\'' || src[0] == '`')) {
    ++src;
    --n;
  }
  CopyBounded(out, sizeof(out), std::string_view(src, n));
  AsciiUpperInPlace(out);
  TrimRight(out);
}

int CompareBytes(const char* x, const char* y) {
  int c = std::strcmp(x, y);  // strcmp compares as unsigned char
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareNames(const char* x, size_t xcap, const char* y, size_t ycap, bool skipQuote) {
  char a[128], b[128];
  PrepareName(x, xcap, skipQuote, a);
  PrepareName(y, ycap, skipQuote, b);
  return CompareBytes(a, b);
}

template <size_t N, size_t M>
int Names(const char (&x)[N], const char (&y)[M], bool skipQuote) {
  return CompareNames(x, N, y, M, skipQuote);
}

int Cmp(uint32_t a, uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

int CompareNamesSkedwise(const char* x, size_t xcap, const char* y, size_t ycap) {
  return CompareNames(x, xcap, y, ycap, true);
}

int CompareNamesTowerwise(const char* x, size_t xcap, const char* y, size_t ycap) {
  return CompareNames(x, xcap, y, ycap, false);
}

int CompareRecordsSkedwise(const FrqRecord& a, const FrqRecord& b) {
  if (int c = Cmp(a.frequencyHz.get(), b.frequencyHz.get())) return c;

  // Position class: the low two bits of each coordinate minus one.
  auto cls = [](int16_t v) { return static_cast<uint32_t>((static_cast<int>(v) - 1) & 3); };
  uint32_t ala = cls(a.latitudeMin.get()), alo = cls(a.longitudeMin.get());
  uint32_t bla = cls(b.latitudeMin.get()), blo = cls(b.longitudeMin.get());
  if ((ala == 0 && alo == 0) || (bla == 0 && blo == 0)) {
    if (int c = Names(a.stationName, b.stationName, true)) return c;
  } else {
    if (int c = Cmp(ala, bla)) return c;
    if (int c = Cmp(alo, blo)) return c;
  }

  if (int c = Cmp(b.daySet(), a.daySet())) return c;  // descending
  if (int c = Cmp(a.startMinute(), b.startMinute())) return c;
  if (int c = Cmp(a.endMinute(), b.endMinute())) return c;
  if (int c = Names(a.stationName, b.stationName, true)) return c;
  if (int c = Names(a.callSign, b.callSign, true)) return c;
  return Names(a.languageName, b.languageName, true);
}

int CompareRecordsTowerwise(const FrqRecord& a, const FrqRecord& b) {
  if (int c = Cmp(a.frequencyHz.get(), b.frequencyHz.get())) return c;
  if (int c = Names(a.stationName, b.stationName, false)) return c;
  if (int c = Cmp(a.daySet(), b.daySet())) return c;
  // No +1 outcome: a record that starts at the same minute or later is equal.
  return a.startMinute() < b.startMinute() ? -1 : 0;
}

void FrqTable::Clear() {
  records_.clear();
  records_.shrink_to_fit();
}

void FrqTable::Grow(size_t needed) {
  if (needed <= records_.capacity()) return;
  size_t step = std::clamp<size_t>(records_.size() / 8, 4, 1024);
  records_.reserve(std::max(needed, records_.size() + step));
}

void FrqTable::Append(const FrqRecord& r) {
  Grow(records_.size() + 1);
  records_.push_back(r);
}

int FrqTable::InsertSorted(const FrqRecord& r, CompareFn compare) {
  if (records_.empty()) {
    Append(r);
    return 0;
  }
  int count = Count();
  int c = compare(r, records_.back());
  if (c == 0) return count - 1;
  if (c > 0) {
    Append(r);
    return count;
  }
  int lo = 0, hi = count - 1;
  int prevLo = -1, prevHi = -1;
  while (lo != hi) {
    if (lo == prevLo && hi == prevHi) break;
    int mid = (lo + hi) / 2;
    prevLo = lo;
    prevHi = hi;
    c = compare(r, records_[static_cast<size_t>(mid)]);
    if (c == 0) return mid;
    if (c < 0)
      hi = mid;
    else
      lo = mid;
  }
  Grow(records_.size() + 1);
  records_.insert(records_.begin() + hi, r);
  return hi;
}

}  // namespace zw
