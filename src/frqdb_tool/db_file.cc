#include "frqdb_tool/db_file.h"

#include <cstring>


namespace zw::tool {

namespace {

constexpr size_t kRecord = FrqRecord::kSize;

FrqRecord RecordAt(const std::string& bytes, size_t index) {
  FrqRecord r;
  std::memcpy(r.bytes(), bytes.data() + index * kRecord, kRecord);
  return r;
}

// The writers leave frequency and identifier zero in the header and never set
// its converted flag; every data record has them.
bool LooksLikeHeader(const FrqRecord& r) {
  return r.frequencyHz.get() == 0 && r.recordId.get() == 0 && !r.convertedFlag();
}

// What the writers give every data record: a frequency, the converted flag,
// times within the day, nothing in schedule bits 29-31 and a DRM marker of 0
// or 8. Used only to name the fault of a file whose length is already wrong:
// cut off, or records of another size.
bool LooksLikeDataRecord(const FrqRecord& r) {
  return r.frequencyHz.get() != 0 && r.convertedFlag() && (r.schedule.get() >> 29) == 0 &&
         r.startMinute() <= 1440 && r.endMinute() <= 1440 &&
         (r.drmMarker == 0 || r.drmMarker == 8);
}

}  // namespace

DbProblem ParseDatabase(const std::string& bytes, const std::string& name, DbFile* db,
                        std::string* err) {
  db->path = name;
  db->records.clear();
  const size_t size = bytes.size();
  if (size == 0) {
    *err = name + ": not a database: the file is empty";
    return DbProblem::kNotDatabase;
  }
  if (size < kRecord) {
    *err = name + ": truncated: " + std::to_string(size) +
           " bytes, less than the 348-byte header record";
    return DbProblem::kTruncated;
  }
  db->header = RecordAt(bytes, 0);
  if (!LooksLikeHeader(db->header)) {
    *err = name + ": not a database: the first 348 bytes are not a header record";
    return DbProblem::kNotDatabase;
  }
  const size_t whole = size / kRecord;
  const size_t rest = size % kRecord;
  if (rest != 0) {
    for (size_t i = 1; i < whole; ++i) {
      if (!LooksLikeDataRecord(RecordAt(bytes, i))) {
        *err = name + ": wrong record size: " + std::to_string(size) +
               " bytes are no whole number of 348-byte records, and record " +
               std::to_string(i) + " at byte " + std::to_string(i * kRecord) +
               " is not a frequency record";
        return DbProblem::kWrongRecordSize;
      }
    }
    *err = name + ": truncated: the last record has " + std::to_string(rest) +
           " of its 348 bytes (" + std::to_string(whole - 1) + " whole data records)";
    return DbProblem::kTruncated;
  }
  db->records.reserve(whole - 1);
  for (size_t i = 1; i < whole; ++i) db->records.push_back(RecordAt(bytes, i));
  return DbProblem::kNone;
}

DbProblem LoadDatabase(Env& env, const std::string& path, DbFile* db, std::string* err) {
  std::string bytes;
  if (!ReadWholeFile(env, path, &bytes, err)) return DbProblem::kCannotRead;
  return ParseDatabase(bytes, path, db, err);
}

}  // namespace zw::tool
