#include "frqdb/frq_table.h"

#include <algorithm>

namespace zw {

namespace {
constexpr int kRecordsDecide = KeyedOrdering::kRecordsDecide;
}  // namespace

void FrqTable::Clear() {
  chunks_.clear();
  chunks_.shrink_to_fit();
  chunkEnds_.clear();
  chunkEnds_.shrink_to_fit();
  firstKeptChunk_ = 0;
  released_ = false;
  records_.clear();
  records_.shrink_to_fit();
  storeChunk_ = kNoChunk;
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
}

uint32_t FrqTable::Store(const FrqRecord& r) {
  if (storeChunk_ == kNoChunk || chunks_[storeChunk_].size() == kChunkRecords) {
    storeChunk_ = chunks_.size();
    chunks_.emplace_back().reserve(kChunkRecords);
    chunkEnds_.push_back(0);
  }
  std::vector<FrqRecord>& chunk = chunks_[storeChunk_];
  chunk.push_back(r);
  records_.push_back(&chunk.back());
  chunkEnds_[storeChunk_] = static_cast<uint32_t>(records_.size());
  return static_cast<uint32_t>(records_.size() - 1);
}

int FrqTable::CountBelow(uint32_t frequencyHz, CompareFn compare) const {
  if (!InFrequencyOrder(compare)) return -1;
  return FrequencyBound(frequencyHz, false);
}

// Locates the first record once and then walks on through the blocks. The pointers stay good while
// the table grows, as inserts move slots and not records.
std::vector<const FrqRecord*> FrqTable::RecordsIn(int begin, int end) const {
  std::vector<const FrqRecord*> records;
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

uint32_t FrqTable::Adopt(std::vector<FrqRecord>&& records) {
  const uint32_t first = static_cast<uint32_t>(records_.size());
  if (records.empty()) return first;
  for (FrqRecord& r : records) records_.push_back(&r);
  chunks_.push_back(std::move(records));  // the records stay where they are
  chunkEnds_.push_back(static_cast<uint32_t>(records_.size()));
  records = std::vector<FrqRecord>();
  return first;
}

void FrqTable::ReleaseBefore(uint32_t id) {
  for (; firstKeptChunk_ < chunks_.size() && chunkEnds_[firstKeptChunk_] <= id; ++firstKeptChunk_) {
    if (firstKeptChunk_ == storeChunk_) storeChunk_ = kNoChunk;
    std::vector<FrqRecord>().swap(chunks_[firstKeptChunk_]);
    released_ = true;
  }
}

void FrqTable::RebuildTreeFrom(size_t first) {
  // tree_[k] holds the records of blocks (k - lowbit(k), k], 1-based: the
  // entries up to first cover only blocks before first, which stay as they
  // were; those after are made anew from the running sums of the sizes.
  const size_t nb = blocks_.size();
  tree_.resize(nb + 1);
  auto lowbit = [](size_t k) { return k & (~k + 1); };
  auto before = [&](size_t k) {  // records in the blocks before block k (0-based), k <= first
    int sum = 0;
    for (; k > 0; k -= lowbit(k)) sum += tree_[k];
    return sum;
  };
  std::vector<int> sums(nb - first + 1);  // sums[j]: records in the blocks before block first + j
  sums[0] = before(first);
  for (size_t k = first + 1; k <= nb; ++k) {
    sums[k - first] = sums[k - 1 - first] + static_cast<int>(blocks_[k - 1].size());
    const size_t from = k - lowbit(k);
    tree_[k] = sums[k - first] - (from >= first ? sums[from - first] : before(from));
  }
}

void FrqTable::Locate(int i, size_t* block, size_t* offset) const {
  // The probes of a search close in on one block: its start is kept, and a
  // block a few away is reached from it.
  if (cachedStart_ >= 0) {
    constexpr int kNearBlocks = 8;
    size_t b = cachedBlock_;
    int start = cachedStart_;
    for (int step = 0; step <= kNearBlocks; ++step) {
      if (i < start) {
        if (b == 0) break;
        --b;
        start -= static_cast<int>(blocks_[b].size());
      } else if (i >= start + static_cast<int>(blocks_[b].size())) {
        if (b + 1 >= blocks_.size()) break;
        start += static_cast<int>(blocks_[b].size());
        ++b;
      } else {
        *block = cachedBlock_ = b;
        cachedStart_ = start;
        *offset = static_cast<size_t>(i - start);
        return;
      }
    }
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

LeadingKeys FrqTable::KeysOf(const FrqRecord& r) const {
  if (keysOrdering_ == nullptr) return LeadingKeys{r.frequencyHz.get(), 0, 0, 0, 0, false};
  return keysOrdering_->keysOf(r);
}

int FrqTable::CompareWith(const FrqRecord& r, const LeadingKeys& a, const Slot& s, CompareFn compare) const {
  // The stored keys can stand in for the records just when they were made for this same ordering.
  if (!keysUpToDate_ || keysOrdering_ == nullptr || compare != keysOrdering_->compare)
    return compare(r, Record(s.id));
  const int c = keysOrdering_->compareKeys(a, s.keys);
  return c == kRecordsDecide ? compare(r, Record(s.id)) : c;
}

void FrqTable::PlaceId(int i, uint32_t id, const LeadingKeys& keys) {
  // The block that Locate found last stays right: PlaceSlot looks up the
  // block it puts the slot in, whose start does not move, or appends.
  PlaceSlot(i, Slot{id, keys});
}

void FrqTable::PlaceSlot(int i, const Slot& slot) {
  if (i == count_) {
    if (blocks_.empty() || blocks_.back().size() >= kBlockMax) {
      blocks_.emplace_back().reserve(kBlockMax + 1);
      blocks_.back().push_back(slot);
      blockLastHz_.push_back(slot.keys.frequencyHz);
      RebuildTreeFrom(blocks_.size() - 1);
    } else {
      blocks_.back().push_back(slot);
      blockLastHz_.back() = slot.keys.frequencyHz;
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
    blockLastHz_[b] = blocks_[b].back().keys.frequencyHz;
    blockLastHz_.insert(blockLastHz_.begin() + static_cast<std::ptrdiff_t>(b + 1),
                        blocks_[b + 1].back().keys.frequencyHz);
    RebuildTreeFrom(b);
  } else {
    blockLastHz_[b] = block.back().keys.frequencyHz;
    for (size_t k = b + 1; k < tree_.size(); k += k & (~k + 1)) ++tree_[k];
  }
}

void FrqTable::Append(const FrqRecord& r) {
  if (keysOrdering_ != nullptr) frequencyOrdered_ = false;
  PlaceId(count_, Store(r), KeysOf(r));
}

// Index of the first record at or above f, or strictly above it when above is set; the table must
// be in frequency order. With 6000, 6000, 7000 the two bounds of 6000 are 0 and 2.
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
    if (before(block[mid].keys.frequencyHz))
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

// Keeps the remembered range right without a new search. A range [2, 5) for 7000 becomes [3, 6)
// after a 6000 goes in, [2, 6) after another 7000, and is unchanged by an 8000.
void FrqTable::MoveRange(uint32_t insertedHz) {
  if (!range_.known) return;
  if (insertedHz < range_.frequencyHz) ++range_.begin;
  if (insertedHz <= range_.frequencyHz) ++range_.end;
}

int FrqTable::Place(const FrqRecord& r, const LeadingKeys& keys, CompareFn compare, bool* add) const {
  *add = true;
  if (count_ == 0) return 0;
  const int count = count_;
  // A probe outside [begin, end) compares by frequency alone.
  int begin = 0, end = count;
  if (InFrequencyOrder(compare)) {
    RangeFor(keys.frequencyHz);
    begin = range_.begin;
    end = range_.end;
  }
  auto probe = [&](int i) {
    if (i < begin) return 1;
    if (i >= end) return -1;
    return CompareWith(r, keys, SlotAt(i), compare);
  };
  // The last record is tried first, so one that belongs at the end needs a single probe.
  int c = probe(count - 1);
  if (c == 0) {
    *add = false;
    return count - 1;
  }
  if (c > 0) return count;
  int lo = 0, hi = count - 1;
  int prevLo = -1, prevHi = -1;
  while (lo != hi) {
    // Once lo and hi are neighbours, mid equals lo, and a record that belongs after lo changes
    // neither bound. This ends the loop, with hi as the place.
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

int FrqTable::Insert(uint32_t id, CompareFn compare, bool* taken) {
  return InsertWithKeys(id, compare, nullptr, taken);
}

int FrqTable::Insert(uint32_t id, CompareFn compare, const LeadingKeys& keys, bool* taken) {
  return InsertWithKeys(id, compare, &keys, taken);
}

int FrqTable::InsertWithKeys(uint32_t id, CompareFn compare, const LeadingKeys* given, bool* taken) {
  if (count_ == 0) keysOrdering_ = KeyedOrderingOf(compare);
  const FrqRecord& r = Record(id);
  bool add;
  const bool keysKept = keysOrdering_ != nullptr && keysOrdering_->compare == compare;
  const LeadingKeys keys = given != nullptr && keysKept ? *given : KeysOf(r);
  const int at = Place(r, keys, compare, &add);
  if (add) {
    PlaceId(at, id, keys);
    MoveRange(keys.frequencyHz);  // the record itself may lie in another processor's cache
  }
  if (taken != nullptr) *taken = add;
  return at;
}

}  // namespace zw
