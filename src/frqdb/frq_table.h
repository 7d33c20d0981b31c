// The run's table of frequency records: a growable array held by value.
// FrqTable keeps the program's ordering and refuses a record that the ordering
// reports as equal to one it holds; ParsedRecords (Towerwise) keeps input order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "frqdb/frq_record.h"

namespace zw {

using CompareFn = int (*)(const FrqRecord& a, const FrqRecord& b);

/// Name comparison used inside the orderings: upper-cased (ASCII), trailing
/// blanks, tabs, CR and LF cut; Skedwise also skips one leading ' or `.
int CompareNamesSkedwise(const char* x, size_t xcap, const char* y, size_t ycap);
int CompareNamesTowerwise(const char* x, size_t xcap, const char* y, size_t ycap);

/// The program's ordering of a new record a against a table record b.
int CompareRecordsSkedwise(const FrqRecord& a, const FrqRecord& b);
int CompareRecordsTowerwise(const FrqRecord& a, const FrqRecord& b);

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
  /// Clear, then InsertSorted of every record of source in source's order;
  /// the records are taken over, not copied, and source is left empty.
  void SortFrom(FrqTable& source, CompareFn compare);

  int Count() const { return count_; }
  /// A record that may be changed: the table then stops trusting its own
  /// copy of the frequencies for the searches after it.
  FrqRecord& operator[](int i) {
    frequenciesKept_ = false;
    return Record(IdAt(i));
  }
  const FrqRecord& operator[](int i) const { return Record(IdAt(i)); }

 private:
  // A record number with the leading keys of its record: both orderings
  // begin with the frequency, ascending, and Towerwise's goes on with the
  // station name, so most probes of a search are decided here without
  // reading the record.
  struct Slot {
    uint32_t id;
    uint32_t frequencyHz;
    uint64_t nameLead;  // first 8 bytes of the station name as Towerwise compares it
  };
  static constexpr size_t kChunkRecords = 1024;
  static constexpr size_t kBlockMax = 512;

  FrqRecord& Record(uint32_t id) { return chunks_[id / kChunkRecords][id % kChunkRecords]; }
  const FrqRecord& Record(uint32_t id) const { return chunks_[id / kChunkRecords][id % kChunkRecords]; }
  uint32_t Store(const FrqRecord& r);
  void Locate(int i, size_t* block, size_t* offset) const;
  const Slot& SlotAt(int i) const;
  uint32_t IdAt(int i) const { return SlotAt(i).id; }
  void PlaceId(int i, uint32_t id);
  // compare(r, record of slot s), decided by the frequency when it differs
  // and the ordering begins with it.
  int CompareWith(const FrqRecord& r, uint64_t rNameLead, const Slot& s, CompareFn compare) const;
  void RebuildTree();
  // The index where r belongs by the table's search; *add false when the
  // search met an equal record at that index.
  int Place(const FrqRecord& r, CompareFn compare, bool* add) const;

  std::vector<std::unique_ptr<FrqRecord[]>> chunks_;
  uint32_t stored_ = 0;
  std::vector<std::vector<Slot>> blocks_;
  bool frequenciesKept_ = true;  // the slots' frequencies are the records' own
  std::vector<int> tree_;  // 1-based binary indexed tree of the block sizes
  int count_ = 0;
};

}  // namespace zw
