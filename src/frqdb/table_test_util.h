// Tables made the short way, for tests: one record at a time, a whole list
// of records in one go, the records as they were handed in, and a database
// written from a finished table.
#pragma once

#include <string>
#include <vector>

#include "frqdb/db_writer.h"
#include "frqdb/frq_table.h"

namespace zw::testing {

/// Stores a copy of r and places it as a conversion does. Returns the index
/// where it went or the index of the equal record that kept it out.
inline int InsertSorted(FrqTable& table, const FrqRecord& r, CompareFn compare) {
  return table.Insert(table.Adopt(std::vector<FrqRecord>{r}), compare);
}

/// Empties table, then places every record of records in their order, as a
/// conversion that hands them in so does: record numbers are their indexes.
inline void SortInto(FrqTable& table, std::vector<FrqRecord> records, CompareFn compare) {
  table.Clear();
  const size_t n = records.size();
  const uint32_t first = table.Adopt(std::move(records));
  for (size_t k = 0; k < n; ++k) table.Insert(first + static_cast<uint32_t>(k), compare);
}

/// Every record handed in to the table, taken or not, in the order handed in.
inline std::vector<FrqRecord> HandedIn(const FrqTable& table) {
  std::vector<FrqRecord> records;
  for (uint32_t id = 0; id < table.Stored(); ++id) records.push_back(table.StoredRecord(id));
  return records;
}

/// For each record of the table, its place among the records handed in to
/// it (TableBuilder), those left out included: the records were stored in
/// the order handed in, so a record's number is its index among them.
inline std::vector<int> ParsedOrigins(const FrqTable& table) {
  std::vector<int> origin(static_cast<size_t>(table.Count()));
  for (int i = 0; i < table.Count(); ++i) origin[static_cast<size_t>(i)] = static_cast<int>(table.RecordNumber(i));
  return origin;
}

/// Writes table as the program's database file under installDir, nothing
/// written ahead, its threads started by env. On failure the previous file
/// is kept.
inline WriteOutcome WriteDatabase(const ProgramTraits& t, const WebAddresses& web, const RunTime& rt,
                                  const std::string& installDir, const FrqTable& table, Env& env) {
  return DatabaseWriter(t, web, rt, installDir, env, env).Finish(table);
}

}  // namespace zw::testing
