// The run's table of frequency records: a growable array held by value.
// FrqTable keeps the program's ordering and refuses a record that the ordering
// reports as equal to one it holds; ParsedRecords (Towerwise) keeps input order.
#pragma once

#include <cstddef>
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

class FrqTable {
 public:
  FrqTable() = default;

  /// Count 0, storage released.
  void Clear();
  /// Adds a copy at the end (ParsedRecords).
  void Append(const FrqRecord& r);
  /// Inserts a copy at its place in the ordering, or does nothing when an
  /// equal record is found. Returns the index where r went or the index of the
  /// equal record. The probe sequence is part of the result: the orderings are
  /// not strict weak orders, so which records survive depends on it.
  int InsertSorted(const FrqRecord& r, CompareFn compare);

  int Count() const { return static_cast<int>(records_.size()); }
  FrqRecord& operator[](int i) { return records_[static_cast<size_t>(i)]; }
  const FrqRecord& operator[](int i) const { return records_[static_cast<size_t>(i)]; }

 private:
  void Grow(size_t needed);
  std::vector<FrqRecord> records_;
};

}  // namespace zw
