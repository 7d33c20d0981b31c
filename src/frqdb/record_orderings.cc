#include "frqdb/record_orderings.h"

#include "common/strings.h"

namespace zw {

namespace {

// A name as the comparison sees it, without a copy: optional skip of one
// leading apostrophe or grave accent, at most 127 characters (the size of the
// working copy the comparison is defined on), trailing tabs, line feeds,
// carriage returns and blanks cut. Upper case is applied while comparing.
struct PreparedName {
  const char* text;
  size_t length;
};

bool IsCutAtEnd(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

PreparedName Prepare(const char* src, size_t cap, bool skipQuote) {
  size_t n = FieldLength(src, cap);
  if (skipQuote && n > 0 && (src[0] == '\'' || src[0] == '`')) {
    ++src;
    --n;
  }
  if (n > 127) n = 127;
  while (n > 0 && IsCutAtEnd(src[n - 1])) --n;
  return {src, n};
}

int CompareNames(const char* x, size_t xcap, const char* y, size_t ycap, bool skipQuote) {
  const PreparedName a = Prepare(x, xcap, skipQuote), b = Prepare(y, ycap, skipQuote);
  const size_t n = a.length < b.length ? a.length : b.length;
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(AsciiUpper(a.text[i]));
    const auto cb = static_cast<unsigned char>(AsciiUpper(b.text[i]));
    if (ca != cb) return ca < cb ? -1 : 1;  // bytes as unsigned values
  }
  return a.length < b.length ? -1 : (a.length > b.length ? 1 : 0);
}

template <size_t N, size_t M>
int Names(const char (&x)[N], const char (&y)[M], bool skipQuote) {
  return CompareNames(x, N, y, M, skipQuote);
}

// The first 8 bytes of a prepared name as a big-endian number padded with
// zero bytes (a prepared name holds none): two names whose numbers differ
// compare as the numbers, and two of at most 8 bytes with equal numbers are
// equal.
uint64_t Leading8(const PreparedName& name) {
  uint64_t v = 0;
  for (size_t i = 0; i < 8; ++i)
    v = (v << 8) | (i < name.length ? static_cast<unsigned char>(AsciiUpper(name.text[i])) : 0u);
  return v;
}

uint32_t PositionClass(int16_t v) { return static_cast<uint32_t>((static_cast<int>(v) - 1) & 3); }

int Cmp(uint32_t a, uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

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

namespace {

// The keys every kept ordering begins with: the frequency and the station
// name as the ordering prepares it.
LeadingKeys FrequencyAndName(const FrqRecord& r, bool skipQuote) {
  LeadingKeys lead{r.frequencyHz.get(), 0, 0, 0, 0, false};
  const PreparedName name = Prepare(r.stationName, sizeof(r.stationName), skipQuote);
  const uint64_t leading = Leading8(name);
  lead.nameHigh = static_cast<uint32_t>(leading >> 32);
  lead.nameLow = static_cast<uint32_t>(leading);
  lead.shortName = name.length <= 8;
  return lead;
}

LeadingKeys SkedwiseKeys(const FrqRecord& r) {
  LeadingKeys lead = FrequencyAndName(r, true);
  lead.positionClass =
      static_cast<uint8_t>(PositionClass(r.latitudeMin.get()) << 2 | PositionClass(r.longitudeMin.get()));
  // Days descending, then start and end ascending.
  lead.schedule = (0x7Fu - r.daySet()) << 22 | r.startMinute() << 11 | r.endMinute();
  return lead;
}

LeadingKeys TowerwiseKeys(const FrqRecord& r) {
  LeadingKeys lead = FrequencyAndName(r, false);
  lead.schedule = r.daySet() << 11 | r.startMinute();
  return lead;
}

constexpr int kRecordsDecide = KeyedOrdering::kRecordsDecide;

// The station names are equal when the keys say so; otherwise, when their
// first 8 bytes agree, the records decide.
bool SameNames(const LeadingKeys& a, const LeadingKeys& b) {
  return a.name() == b.name() && a.shortName && b.shortName;
}

int CompareSkedwiseKeys(const LeadingKeys& a, const LeadingKeys& b) {
  if (a.frequencyHz != b.frequencyHz) return a.frequencyHz < b.frequencyHz ? -1 : 1;
  const uint64_t an = a.name(), bn = b.name();
  if (a.positionClass == 0 || b.positionClass == 0) {
    if (an != bn) return an < bn ? -1 : 1;
    if (!SameNames(a, b)) return kRecordsDecide;
  } else if (a.positionClass != b.positionClass) {
    // Latitude class first, then longitude class: the number's order.
    return a.positionClass < b.positionClass ? -1 : 1;
  }
  if (a.schedule != b.schedule) return a.schedule < b.schedule ? -1 : 1;
  if (an != bn) return an < bn ? -1 : 1;
  // Equal so far: the call signs and languages are in the record.
  return kRecordsDecide;
}

int CompareTowerwiseKeys(const LeadingKeys& a, const LeadingKeys& b) {
  if (a.frequencyHz != b.frequencyHz) return a.frequencyHz < b.frequencyHz ? -1 : 1;
  const uint64_t an = a.name(), bn = b.name();
  if (an != bn) return an < bn ? -1 : 1;
  if (!SameNames(a, b)) return kRecordsDecide;
  const uint32_t ad = a.schedule >> 11, bd = b.schedule >> 11;
  if (ad != bd) return ad < bd ? -1 : 1;
  // No +1 outcome: a record that starts at the same minute or later is equal.
  return (a.schedule & 0x7FF) < (b.schedule & 0x7FF) ? -1 : 0;
}

// The orderings whose leading keys the table keeps; a table under any other
// ordering reads the records at every probe.
const KeyedOrdering kKeyedOrderings[] = {
    {.compare = CompareRecordsSkedwise, .keysOf = SkedwiseKeys, .compareKeys = CompareSkedwiseKeys},
    {.compare = CompareRecordsTowerwise, .keysOf = TowerwiseKeys, .compareKeys = CompareTowerwiseKeys},
};

}  // namespace

const KeyedOrdering* KeyedOrderingOf(CompareFn compare) {
  for (const KeyedOrdering& k : kKeyedOrderings)
    if (k.compare == compare) return &k;
  return nullptr;
}

}  // namespace zw
