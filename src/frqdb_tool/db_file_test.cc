/*
 * Builds database files in memory and checks how ParseDatabase splits or refuses them, down to
 * parts of the error text. Written makes one data record, Database puts a built header before
 * several of them, and the refusal cases cut or splice those bytes into broken files. The last
 * test goes through LoadDatabase with an in-memory Env.
 */
#include "frqdb_tool/db_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frqdb/db_writer.h"
#include "testing/mem_env.h"
#include "sked/skedwise.h"

namespace zw::tool {
namespace {

std::string Bytes(const FrqRecord& r) { return std::string(reinterpret_cast<const char*>(r.bytes()), 348); }

// A data record as the writer leaves it.
FrqRecord Written(uint32_t khz) {
  // The result has to pass LooksLikeDataRecord, or the cut-record case would come back as
  // kWrongRecordSize instead of kTruncated.
  FrqRecord r = DefaultRecord(kSkedwiseTraits);
  r.frequencyHz.set(khz * 1000);
  r.setStartMinute(360);
  r.setEndMinute(420);
  r.setAllDays();
  r.recordId.set(0x52A00002);
  r.flagWord.set(0x10C);
  return r;
}

std::string Database(int records) {
  std::string s = Bytes(BuildHeader(kSkedwiseTraits, WebAddresses{}, RunTime{0x52A0C4F1, "05.Dec.2013"}));
  for (int i = 0; i < records; ++i) s += Bytes(Written(6000 + 5 * i));
  return s;
}

// The same records written 344 bytes apart (their last four bytes left out).
std::string ShortRecords(int records) {
  std::string s = Database(0);
  // Six of these make 348 + 6 * 344 = 2412 bytes, 324 past a whole record, so the parser goes on
  // to check each record. A multiple of 87 would give a whole number of records and skip that
  // check.
  for (int i = 0; i < records; ++i) s += Bytes(Written(6000 + 5 * i)).substr(0, 344);
  return s;
}

TEST(DbFile, ReadsHeaderAndRecords) {
  DbFile db;
  std::string err;
  ASSERT_EQ(ParseDatabase(Database(3), "x.bin", &db, &err), DbProblem::kNone) << err;
  ASSERT_EQ(db.records.size(), 3u);
  EXPECT_EQ(db.header.sourceTag.get(), kSkedwiseTraits.sourceTag);
  EXPECT_EQ(db.records[2].frequencyHz.get(), 6010000u);

  // Reuses the db that still holds three records, so this also shows that parsing clears the old
  // ones.
  ASSERT_EQ(ParseDatabase(Database(0), "x.bin", &db, &err), DbProblem::kNone) << err;
  EXPECT_TRUE(db.records.empty());
}

TEST(DbFile, RefusesFilesOfAnotherShape) {
  std::string headerFirstRecord = Bytes(Written(6000)) + Database(2).substr(348);
  std::string text(2 * 348, 'x');
  // The cut record: 4 * 348 - 100 = 1292 bytes, three whole records (header and two data) and 248
  // bytes over.
  struct Case {
    const char* what;
    std::string bytes;
    DbProblem want;
    const char* said;
  } cases[] = {
      {"empty", "", DbProblem::kNotDatabase, "x.bin: not a database: the file is empty"},
      {"text", text, DbProblem::kNotDatabase, "not a header record"},
      {"no header", headerFirstRecord, DbProblem::kNotDatabase, "not a header record"},
      {"short header", Database(0).substr(0, 200), DbProblem::kTruncated, "200 bytes, less than"},
      {"cut record", Database(3).substr(0, 4 * 348 - 100), DbProblem::kTruncated,
       "the last record has 248 of its 348 bytes (2 whole data records)"},
      {"344-byte records", ShortRecords(6), DbProblem::kWrongRecordSize, "wrong record size"},
  };
  for (const Case& c : cases) {
    DbFile db;
    std::string err;
    EXPECT_EQ(ParseDatabase(c.bytes, "x.bin", &db, &err), c.want) << c.what;
    EXPECT_NE(err.find(c.said), std::string::npos) << c.what << ": " << err;
    EXPECT_TRUE(db.records.empty()) << c.what;
  }
}

TEST(DbFile, MissingFileCannotBeRead) {
  DbFile db;
  std::string err;
  testing::MemEnv env;
  EXPECT_EQ(LoadDatabase(env, "no/such/file.bin", &db, &err), DbProblem::kCannotRead);
  // The path comes from the read error here, as LoadDatabase returns before parsing.
  EXPECT_NE(err.find("no/such/file.bin"), std::string::npos);
}

}  // namespace
}  // namespace zw::tool
