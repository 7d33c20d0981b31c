#include "frqdb/frq_table.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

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
  chunks_.clear();
  chunks_.shrink_to_fit();
  records_.clear();
  records_.shrink_to_fit();
  storeChunk_ = nullptr;
  roomInLast_ = 0;
  blocks_.clear();
  blocks_.shrink_to_fit();
  tree_.clear();
  blockLastHz_.clear();
  count_ = 0;
  keysOrdering_ = nullptr;
  keysUpToDate_ = true;
  frequencyOrdered_ = true;
  range_ = FrequencyRange{};
  cachedStart_ = -1;
  lowestInsertion_ = INT32_MAX;
}

uint32_t FrqTable::Store(const FrqRecord& r) {
  static_assert(std::is_trivially_copyable_v<FrqRecord> && alignof(FrqRecord) == 1);
  if (roomInLast_ == 0) {
    chunks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(kChunkRecords * sizeof(FrqRecord)));
    storeChunk_ = chunks_.back().get();
    roomInLast_ = kChunkRecords;
  }
  unsigned char* at = storeChunk_ + (kChunkRecords - roomInLast_--) * sizeof(FrqRecord);
  std::memcpy(at, &r, sizeof(FrqRecord));
  records_.push_back(std::launder(reinterpret_cast<FrqRecord*>(at)));
  return static_cast<uint32_t>(records_.size() - 1);
}

int FrqTable::TakeLowestInsertion() {
  const int lowest = lowestInsertion_ < count_ ? lowestInsertion_ : count_;
  lowestInsertion_ = INT32_MAX;
  return lowest;
}

int FrqTable::CountBelow(uint32_t frequencyHz, CompareFn compare) const {
  if (!InFrequencyOrder(compare)) return -1;
  return FrequencyBound(frequencyHz, false);
}

std::vector<FrqRecord*> FrqTable::RecordsIn(int begin, int end) const {
  std::vector<FrqRecord*> records;
  if (begin >= end) return records;
  records.reserve(static_cast<size_t>(end - begin));
  size_t b, o;
  Locate(begin, &b, &o);
  for (int i = begin; i < end; ++i) {
    while (o == blocks_[b].size()) {
      ++b;
      o = 0;
    }
    records.push_back(records_[blocks_[b][o++].id]);
  }
  return records;
}

uint32_t FrqTable::Adopt(RecordChunk&& chunk) {
  const uint32_t first = static_cast<uint32_t>(records_.size());
  for (size_t i = 0; i < chunk.size(); ++i) records_.push_back(&chunk[i]);
  if (chunk.bytes_ != nullptr) chunks_.push_back(std::move(chunk.bytes_));
  chunk = RecordChunk();
  return first;
}

void FrqTable::RebuildTree() {
  const size_t nb = blocks_.size();
  tree_.assign(nb + 1, 0);
  for (size_t k = 1; k <= nb; ++k) {
    tree_[k] += static_cast<int>(blocks_[k - 1].size());
    const size_t parent = k + (k & (~k + 1));
    if (parent <= nb) tree_[parent] += tree_[k];
  }
}

void FrqTable::Locate(int i, size_t* block, size_t* offset) const {
  // The probes of a search close in on one block: its start is kept.
  if (cachedStart_ >= 0 && i >= cachedStart_ &&
      i < cachedStart_ + static_cast<int>(blocks_[cachedBlock_].size())) {
    *block = cachedBlock_;
    *offset = static_cast<size_t>(i - cachedStart_);
    return;
  }
  // The last block whose records before it number at most i.
  const size_t nb = blocks_.size();
  size_t pos = 0;
  int rest = i;
  size_t step = 1;
  while (step * 2 <= nb) step *= 2;
  for (; step > 0; step /= 2) {
    if (pos + step <= nb && tree_[pos + step] <= rest) {
      pos += step;
      rest -= tree_[pos];
    }
  }
  *block = pos;
  *offset = static_cast<size_t>(rest);
  cachedBlock_ = pos;
  cachedStart_ = i - rest;
}

const FrqTable::Slot& FrqTable::SlotAt(int i) const {
  size_t b, o;
  Locate(i, &b, &o);
  return blocks_[b][o];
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

const KeyedOrdering* KeyedOrderingOf(CompareFn compare) {
  for (const KeyedOrdering& k : kKeyedOrderings)
    if (k.compare == compare) return &k;
  return nullptr;
}

}  // namespace

LeadingKeys FrqTable::LeadOf(const FrqRecord& r) const {
  if (keysOrdering_ == nullptr) return LeadingKeys{r.frequencyHz.get(), 0, 0, 0, 0, false};
  return keysOrdering_->keysOf(r);
}

int FrqTable::CompareWith(const FrqRecord& r, const LeadingKeys& a, const Slot& s, CompareFn compare) const {
  if (!keysUpToDate_ || keysOrdering_ == nullptr || compare != keysOrdering_->compare)
    return compare(r, Record(s.id));
  const int c = keysOrdering_->compareKeys(a, s.lead);
  return c == kRecordsDecide ? compare(r, Record(s.id)) : c;
}

void FrqTable::PlaceId(int i, uint32_t id, const LeadingKeys& lead) {
  PlaceSlot(i, Slot{id, lead});
  cachedStart_ = -1;  // the blocks' starts have moved
}

void FrqTable::PlaceSlot(int i, const Slot& slot) {
  if (i < lowestInsertion_) lowestInsertion_ = i;
  if (i == count_) {
    if (blocks_.empty() || blocks_.back().size() >= kBlockMax) {
      blocks_.emplace_back().reserve(kBlockMax + 1);
      blocks_.back().push_back(slot);
      blockLastHz_.push_back(slot.lead.frequencyHz);
      RebuildTree();
    } else {
      blocks_.back().push_back(slot);
      blockLastHz_.back() = slot.lead.frequencyHz;
      for (size_t k = blocks_.size(); k < tree_.size(); k += k & (~k + 1)) ++tree_[k];
    }
    ++count_;
    return;
  }
  size_t b, o;
  Locate(i, &b, &o);
  std::vector<Slot>& block = blocks_[b];
  block.insert(block.begin() + static_cast<std::ptrdiff_t>(o), slot);
  ++count_;
  if (block.size() > kBlockMax) {
    // Split in halves; the tree is rebuilt, once per kBlockMax / 2 inserts at most.
    std::vector<Slot> upper;
    upper.reserve(kBlockMax + 1);
    upper.assign(block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2), block.end());
    block.resize(block.size() / 2);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b + 1), std::move(upper));
    blockLastHz_[b] = blocks_[b].back().lead.frequencyHz;
    blockLastHz_.insert(blockLastHz_.begin() + static_cast<std::ptrdiff_t>(b + 1),
                        blocks_[b + 1].back().lead.frequencyHz);
    RebuildTree();
  } else {
    blockLastHz_[b] = block.back().lead.frequencyHz;
    for (size_t k = b + 1; k < tree_.size(); k += k & (~k + 1)) ++tree_[k];
  }
}

void FrqTable::Append(const FrqRecord& r) {
  if (keysOrdering_ != nullptr) frequencyOrdered_ = false;
  PlaceId(count_, Store(r), LeadOf(r));
}

int FrqTable::FrequencyBound(uint32_t f, bool above) const {
  auto before = [&](uint32_t g) { return above ? g <= f : g < f; };
  // The first block whose last record is not before f, then the first
  // record in it that is not.
  size_t lo = 0, hi = blocks_.size();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (before(blockLastHz_[mid]))
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo == blocks_.size()) return count_;
  const std::vector<Slot>& block = blocks_[lo];
  size_t a = 0, b = block.size();
  while (a < b) {
    const size_t mid = (a + b) / 2;
    if (before(block[mid].lead.frequencyHz))
      a = mid + 1;
    else
      b = mid;
  }
  int start = 0;  // records in the blocks before
  for (size_t k = lo; k > 0; k -= k & (~k + 1)) start += tree_[k];
  // The probes that follow look near here.
  cachedBlock_ = lo;
  cachedStart_ = start;
  return start + static_cast<int>(a);
}

void FrqTable::RangeFor(uint32_t f) const {
  if (range_.known && range_.frequencyHz == f) return;
  range_.known = true;
  range_.frequencyHz = f;
  range_.begin = FrequencyBound(f, false);
  range_.end = FrequencyBound(f, true);
}

void FrqTable::MoveRange(uint32_t insertedHz) {
  if (!range_.known) return;
  if (insertedHz < range_.frequencyHz) ++range_.begin;
  if (insertedHz <= range_.frequencyHz) ++range_.end;
}

int FrqTable::Place(const FrqRecord& r, const LeadingKeys& lead, CompareFn compare, bool* add) const {
  *add = true;
  if (count_ == 0) return 0;
  const int count = count_;
  // A probe outside [begin, end) compares by frequency alone.
  int begin = 0, end = count;
  if (InFrequencyOrder(compare)) {
    RangeFor(lead.frequencyHz);
    begin = range_.begin;
    end = range_.end;
  }
  auto probe = [&](int i) {
    if (i < begin) return 1;
    if (i >= end) return -1;
    return CompareWith(r, lead, SlotAt(i), compare);
  };
  int c = probe(count - 1);
  if (c == 0) {
    *add = false;
    return count - 1;
  }
  if (c > 0) return count;
  int lo = 0, hi = count - 1;
  int prevLo = -1, prevHi = -1;
  while (lo != hi) {
    if (lo == prevLo && hi == prevHi) break;
    const int mid = (lo + hi) / 2;
    prevLo = lo;
    prevHi = hi;
    c = probe(mid);
    if (c == 0) {
      *add = false;
      return mid;
    }
    if (c < 0)
      hi = mid;
    else
      lo = mid;
  }
  return hi;
}

int FrqTable::InsertSorted(const FrqRecord& r, CompareFn compare) {
  if (count_ == 0) keysOrdering_ = KeyedOrderingOf(compare);
  bool add;
  const LeadingKeys lead = LeadOf(r);
  const int at = Place(r, lead, compare, &add);
  if (add) {
    PlaceId(at, Store(r), lead);
    MoveRange(r.frequencyHz.get());
  }
  return at;
}

int FrqTable::InsertStored(uint32_t id, CompareFn compare) {
  if (count_ == 0) keysOrdering_ = KeyedOrderingOf(compare);
  const FrqRecord& r = Record(id);
  bool add;
  const LeadingKeys lead = LeadOf(r);
  const int at = Place(r, lead, compare, &add);
  if (add) {
    PlaceId(at, id, lead);
    MoveRange(r.frequencyHz.get());
  }
  return at;
}

void FrqTable::SortFrom(FrqTable& source, CompareFn compare) {
  Clear();
  std::vector<std::vector<Slot>> order = std::move(source.blocks_);
  chunks_ = std::move(source.chunks_);
  records_ = std::move(source.records_);
  storeChunk_ = source.storeChunk_;
  roomInLast_ = source.roomInLast_;
  source.Clear();
  keysOrdering_ = KeyedOrderingOf(compare);
  for (std::vector<Slot>& block : order) {
    for (const Slot& s : block) {
      bool add;
      const LeadingKeys lead = LeadOf(Record(s.id));
      const int at = Place(Record(s.id), lead, compare, &add);
      if (add) {
        PlaceId(at, s.id, lead);
        MoveRange(Record(s.id).frequencyHz.get());
      }
    }
    std::vector<Slot>().swap(block);
  }
}

}  // namespace zw
