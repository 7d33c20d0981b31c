// The run's table of frequency records: FrqTable keeps them in the program's
// ordering (record_orderings.h) and leaves out a record that the ordering
// reports as equal to one it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frqdb/frq_record.h"
#include "frqdb/record_orderings.h"

namespace zw {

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
  /// Stores a copy and puts it at the end, in no ordering.
  void Append(const FrqRecord& r);
  /// Takes records over as stored records, numbered on from those stored
  /// before; returns the number of the first. They are in no order until
  /// Insert places them.
  uint32_t Adopt(std::vector<FrqRecord>&& records);
  /// Lets go of the records that Adopt took over in the batches whose
  /// numbers all lie below id: none of them may be read again, neither in
  /// the table nor as stored records. For records already copied out, which
  /// no search meets again.
  void ReleaseBefore(uint32_t id);
  /// Whether ReleaseBefore let go of any record since Clear.
  bool Released() const { return released_; }
  /// Places the stored record number id at its place in the ordering, or
  /// leaves it out when an equal record is found; *taken (when given) says
  /// which. Returns the index where it went or the index of the equal record.
  /// The probe sequence is part of the result: the orderings are not strict
  /// weak orders, so which records survive depends on it.
  int Insert(uint32_t id, CompareFn compare, bool* taken = nullptr);
  /// Insert, with the record's leading keys under compare's keyed ordering
  /// (KeyedOrderingOf(compare)->keysOf) worked out beforehand, as on another
  /// thread; they are used only where the table keeps that ordering's keys.
  int Insert(uint32_t id, CompareFn compare, const LeadingKeys& keys, bool* taken);
  /// The number of records whose frequency is below frequencyHz, when the
  /// table was filled by the searches of compare alone (so that it is in
  /// frequency order); -1 otherwise.
  int CountBelow(uint32_t frequencyHz, CompareFn compare) const;
  /// Records begin..end-1 in table order. They stay where they are while
  /// records go in after them, so another thread may read them meanwhile.
  std::vector<const FrqRecord*> RecordsIn(int begin, int end) const;

  int Count() const { return count_; }
  /// A record that may be changed: the table then stops trusting its own
  /// copy of the leading keys for the searches after it.
  FrqRecord& operator[](int i) {
    keysUpToDate_ = false;
    return Record(IdAt(i));
  }
  const FrqRecord& operator[](int i) const { return Record(IdAt(i)); }
  /// The number under which the record at index i was stored: records are
  /// numbered in the order they came, those left out included.
  uint32_t RecordNumber(int i) const { return IdAt(i); }
  /// Every record stored, taken or not: numbers 0..Stored()-1.
  uint32_t Stored() const { return static_cast<uint32_t>(records_.size()); }
  const FrqRecord& StoredRecord(uint32_t id) const { return Record(id); }
  /// f(record) for every record, in table order.
  template <typename F>
  void ForEach(F&& f) const {
    for (const std::vector<Slot>& block : blocks_)
      for (const Slot& s : block) f(Record(s.id));
  }

 private:
  struct Slot {
    uint32_t id;
    LeadingKeys keys;
  };
  static_assert(sizeof(Slot) == 24);
  static constexpr size_t kChunkRecords = 1024;
  static constexpr size_t kBlockMax = 256;

  // Records lie in chunks that never move: those the table made (Store) and
  // those it took over (Adopt); a record's number leads to it through
  // records_. A chunk's room is reserved and filled by copying, so that no
  // chunk is cleared first.
  FrqRecord& Record(uint32_t id) { return *records_[id]; }
  const FrqRecord& Record(uint32_t id) const { return *records_[id]; }
  uint32_t Store(const FrqRecord& r);
  void Locate(int i, size_t* block, size_t* offset) const;
  const Slot& SlotAt(int i) const;
  uint32_t IdAt(int i) const { return SlotAt(i).id; }
  void PlaceId(int i, uint32_t id, const LeadingKeys& keys);  // keys: KeysOf the record
  void PlaceSlot(int i, const Slot& slot);
  LeadingKeys KeysOf(const FrqRecord& r) const;  // under keysOrdering_
  // compare(r, record of slot s), decided from the keys where they decide.
  int CompareWith(const FrqRecord& r, const LeadingKeys& rKeys, const Slot& s, CompareFn compare) const;
  int InsertWithKeys(uint32_t id, CompareFn compare, const LeadingKeys* keys, bool* taken);
  void RebuildTreeFrom(size_t first);  // the tree after blocks [first, end) changed or came
  // The index where r belongs by the table's search; *add false when the
  // search met an equal record at that index.
  int Place(const FrqRecord& r, const LeadingKeys& keys, CompareFn compare, bool* add) const;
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

  std::vector<std::vector<FrqRecord>> chunks_;
  std::vector<uint32_t> chunkEnds_;  // one past the last record number of each chunk
  size_t firstKeptChunk_ = 0;        // the chunks before it were let go of
  bool released_ = false;
  std::vector<FrqRecord*> records_;  // by record number
  static constexpr size_t kNoChunk = SIZE_MAX;
  size_t storeChunk_ = kNoChunk;  // chunks_[storeChunk_]: the last chunk Store made, while it has room
  std::vector<std::vector<Slot>> blocks_;
  const KeyedOrdering* keysOrdering_ = nullptr;  // the ordering of the slots' keys, if one is kept
  bool keysUpToDate_ = true;  // the keys are those of the records as they are
  bool frequencyOrdered_ = true;  // no Append after a search of a known ordering
  mutable FrequencyRange range_;
  std::vector<int> tree_;  // 1-based binary indexed tree of the block sizes
  std::vector<uint32_t> blockLastHz_;  // the frequency of each block's last record
  mutable size_t cachedBlock_ = 0;  // the block Locate found last,
  mutable int cachedStart_ = -1;    // and the index of its first record (-1: none)
  int count_ = 0;
};

}  // namespace zw
