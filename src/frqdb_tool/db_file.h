// A database or pool file as frqdb reads it: one header record, then data
// records, 348 bytes each, no count and no trailer. A file that does not have
// this shape is refused with a reason instead of being shown half-read.
#pragma once

#include <string>
#include <vector>

#include "frqdb/frq_record.h"
#include "os/env.h"

namespace zw::tool {

enum class DbProblem {
  kNone,
  kCannotRead,       // the file cannot be opened or read
  kNotDatabase,      // empty, or the first record is not a header record
  kTruncated,        // the last record is cut short
  kWrongRecordSize,  // the records are not 348 bytes apart
};

struct DbFile {
  std::string path;
  FrqRecord header;
  std::vector<FrqRecord> records;  // data records in file order
};

/// Splits bytes into header and records; on a problem returns it with *err
/// naming the file (name) and what is wrong.
DbProblem ParseDatabase(const std::string& bytes, const std::string& name, DbFile* db,
                        std::string* err);

/// Reads and parses the file at path.
DbProblem LoadDatabase(Env& env, const std::string& path, DbFile* db, std::string* err);

}  // namespace zw::tool
