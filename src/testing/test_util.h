// Helpers for the tests of the platform itself and of whole programs: a
// temporary folder on the real disk that cleans up after itself, whole-file
// reads and writes in binary, and a copy of a real folder into a MemEnv.
#pragma once

#include <string>
#include <vector>

#include "testing/mem_env.h"

namespace zw::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  /// path() + separator + relative ('/' in relative become the separator).
  std::string Sub(const std::string& relative) const;

 private:
  std::string path_;
};

/// The records of a table (anything with Count() and operator[]), in table
/// order, as their bytes: two tables are the same when these are.
template <class Table>
std::string RecordBytes(const Table& table) {
  std::string bytes;
  for (int i = 0; i < table.Count(); ++i)
    bytes.append(reinterpret_cast<const char*>(&table[i]), sizeof(table[i]));
  return bytes;
}

/// The same of records in a vector, in its order.
template <class Record>
std::string RecordBytes(const std::vector<Record>& records) {
  return std::string(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(Record));
}

/// Writes bytes to a file, creating the folders along its path.
void WriteFile(const std::string& path, const std::string& bytes);
/// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

/// Copies every file under the real folder from into env under to.
void CopyTree(const std::string& from, MemEnv& env, const std::string& to);

}  // namespace zw::testing
