// The run's table of frequency records, and the two record orderings.
// FrqTable keeps the program's ordering and refuses a record that the ordering
// reports as equal to one it holds; ParsedRecords (Towerwise) keeps input order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "frqdb/frq_record.h"
#include "frqdb/record_chunk.h"

namespace zw {

using CompareFn = int (*)(const FrqRecord& a, const FrqRecord& b);

/// Name comparison used inside the orderings: upper-cased (ASCII), trailing
/// blanks, tabs, CR and LF cut; Skedwise also skips one leading ' or `.
int CompareNamesSkedwise(const char* x, size_t xcap, const char* y, size_t ycap);
int CompareNamesTowerwise(const char* x, size_t xcap, const char* y, size_t ycap);

/// The program's ordering of a new record a against a table record b.
int CompareRecordsSkedwise(const FrqRecord& a, const FrqRecord& b);
int CompareRecordsTowerwise(const FrqRecord& a, const FrqRecord& b);

// The leading keys of a record under one of the two orderings: both begin
// with the frequency, ascending; then Towerwise's compares the station name,
// the days and the start; Skedwise's the position class or, when one of the
// two classes is (0, 0), the station name, then the days, start and end, then
// the station name. A search decides most of its probes from these without
// reading the record. 4-byte fields, so that a table slot takes 24 bytes.
struct LeadingKeys {
  uint32_t frequencyHz;
  uint32_t nameHigh, nameLow;  // first 8 bytes of the name as the ordering prepares it
  uint32_t schedule;           // days, start and end as one number in the ordering's order
  uint8_t positionClass;       // latitude class << 2 | longitude class (Skedwise)
  bool shortName;              // the prepared name has at most 8 bytes: the above are all of it
  uint64_t name() const { return static_cast<uint64_t>(nameHigh) << 32 | nameLow; }
};

/// An ordering whose leading keys the table keeps: how they are made, and
/// how two records compare from them alone (kRecordsDecide: they do not
/// decide, the records do).
struct KeyedOrdering {
  static constexpr int kRecordsDecide = 2;
  CompareFn compare;
  LeadingKeys (*keysOf)(const FrqRecord& r);
  int (*compareKeys)(const LeadingKeys& a, const LeadingKeys& b);
};

// Records are stored once, in chunks that never move, and the table's order
// is a list of record numbers kept in blocks of at most kBlockMax, with a
// binary indexed tree over the block sizes to find the block of an index. An
// insertion then costs the comparisons of the binary search, each with an
// O(log n) index look-up, and a move of at most kBlockMax numbers; no growth
// copies the records already held.
class FrqTable {
 public:
  FrqTable() = default;
  FrqTable(FrqTable&&) = default;
  FrqTable& operator=(FrqTable&&) = default;

  /// Count 0, storage released.
  void Clear();
  /// Adds a copy at the end (ParsedRecords).
  void Append(const FrqRecord& r);
  /// Inserts a copy at its place in the ordering, or does nothing when an
  /// equal record is found. Returns the index where r went or the index of the
  /// equal record. The probe sequence is part of the result: the orderings are
  /// not strict weak orders, so which records survive depends on it.
  int InsertSorted(const FrqRecord& r, CompareFn compare);
  /// Takes the records of chunk over as stored records, numbered on from
  /// those stored before; returns the number of the first. They are in no
  /// order until InsertStored places them.
  uint32_t Adopt(RecordChunk&& chunk);
  /// InsertSorted of a record stored before (Adopt), without a copy: the
  /// same place, the same probes. Returns the index where it went or the
  /// index of the equal record.
  int InsertStored(uint32_t id, CompareFn compare);
  /// The lowest index at which a record went in since the last call (or
  /// since the table was emptied), or Count() when none did; then starts over.
  int TakeLowestInsertion();
  /// The number of records whose frequency is below frequencyHz, when the
  /// table was filled by the searches of compare alone (so that it is in
  /// frequency order); -1 otherwise.
  int CountBelow(uint32_t frequencyHz, CompareFn compare) const;
  /// Records begin..end-1 in table order, for another thread to read and to
  /// stamp with fields that are no keys of either ordering, while this one
  /// goes on inserting after them.
  std::vector<FrqRecord*> RecordsIn(int begin, int end) const;
  /// Clear, then InsertSorted of every record of source in source's order;
  /// the records are taken over, not copied, and source is left empty.
  void SortFrom(FrqTable& source, CompareFn compare);

  int Count() const { return count_; }
  /// A record that may be changed: the table then stops trusting its own
  /// copy of the leading keys for the searches after it.
  FrqRecord& operator[](int i) {
    keysUpToDate_ = false;
    return Record(IdAt(i));
  }
  const FrqRecord& operator[](int i) const { return Record(IdAt(i)); }
  /// The number under which the record at index i was stored: records are
  /// numbered in the order they came, and SortFrom keeps the source's numbers.
  uint32_t RecordNumber(int i) const { return IdAt(i); }
  /// f(record) for every record, in table order; the records may be changed,
  /// as through operator[].
  template <typename F>
  void ForEach(F&& f) {
    keysUpToDate_ = false;
    for (const std::vector<Slot>& block : blocks_)
      for (const Slot& s : block) f(Record(s.id));
  }

 private:
  struct Slot {
    uint32_t id;
    LeadingKeys lead;
  };
  static_assert(sizeof(Slot) == 24);
  static constexpr size_t kChunkRecords = 1024;
  static constexpr size_t kBlockMax = 256;

  // Records lie in chunks that never move: those the table made (Store) and
  // those it took over (Adopt); a record's number leads to it through
  // records_. A chunk is raw storage, filled by copying, so that no chunk is
  // cleared first.
  FrqRecord& Record(uint32_t id) { return *records_[id]; }
  const FrqRecord& Record(uint32_t id) const { return *records_[id]; }
  uint32_t Store(const FrqRecord& r);
  void Locate(int i, size_t* block, size_t* offset) const;
  const Slot& SlotAt(int i) const;
  uint32_t IdAt(int i) const { return SlotAt(i).id; }
  void PlaceId(int i, uint32_t id, const LeadingKeys& lead);  // lead: LeadOf the record
  void PlaceSlot(int i, const Slot& slot);
  LeadingKeys LeadOf(const FrqRecord& r) const;  // under keysOrdering_
  // compare(r, record of slot s), decided from the leads where they decide.
  int CompareWith(const FrqRecord& r, const LeadingKeys& rLead, const Slot& s, CompareFn compare) const;
  void RebuildTree();
  // The index where r belongs by the table's search; *add false when the
  // search met an equal record at that index.
  int Place(const FrqRecord& r, const LeadingKeys& lead, CompareFn compare, bool* add) const;
  // Both orderings compare the frequency first, so a table filled only by
  // their searches is in frequency order, and a probe outside the records on
  // the new record's frequency is decided by its index alone. The range of
  // the last frequency searched is kept and moved along with insertions.
  struct FrequencyRange {
    bool known = false;
    uint32_t frequencyHz = 0;
    int begin = 0, end = 0;  // the indexes [begin, end) of the records on it
  };
  bool InFrequencyOrder(CompareFn compare) const {
    return frequencyOrdered_ && keysUpToDate_ && keysOrdering_ != nullptr && compare == keysOrdering_->compare;
  }
  // The first index whose record's frequency is at least (above: more than) f.
  int FrequencyBound(uint32_t f, bool above) const;
  void RangeFor(uint32_t f) const;
  void MoveRange(uint32_t insertedHz);

  std::vector<std::unique_ptr<unsigned char[]>> chunks_;
  std::vector<FrqRecord*> records_;  // by record number
  unsigned char* storeChunk_ = nullptr;  // the last chunk Store made,
  size_t roomInLast_ = 0;                // and the records it can still take
  std::vector<std::vector<Slot>> blocks_;
  const KeyedOrdering* keysOrdering_ = nullptr;  // the ordering of the slots' leads, if one is kept
  bool keysUpToDate_ = true;  // the leads are those of the records as they are
  bool frequencyOrdered_ = true;  // no Append after a search of a known ordering
  mutable FrequencyRange range_;
  std::vector<int> tree_;  // 1-based binary indexed tree of the block sizes
  std::vector<uint32_t> blockLastHz_;  // the frequency of each block's last record
  mutable size_t cachedBlock_ = 0;  // the block Locate found last,
  mutable int cachedStart_ = -1;    // and the index of its first record (-1: none)
  int count_ = 0;
  int lowestInsertion_ = INT32_MAX;  // TakeLowestInsertion
};

}  // namespace zw
