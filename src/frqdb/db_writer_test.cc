#include "frqdb/db_writer.h"

#include <gtest/gtest.h>

#include <climits>

#include <cstring>
#include <vector>

#include "common/path.h"
#include "common/strings.h"
#include "frqdb/table_builder.h"
#include "frqdb/table_test_util.h"
#include "testing/counted_threads.h"
#include "testing/fault_env.h"
#include "testing/mem_env.h"
#include "sked/skedwise.h"
#include "mwlist/towerwise.h"

namespace zw {
namespace {

constexpr uint32_t kNow = 0x52A0C4F1;  // 2013-12-05 18:24:49 UTC

RunTime TestTime() { return RunTime{kNow, "05.Dec.2013"}; }

// Calls with the same arguments give identical records, which is how the tests below make repeats.
// The record holds hertz, so a khz of 6000 is stored as 6000000.
FrqRecord Rec(uint32_t khz, const char* station, uint32_t start) {
  FrqRecord r = DefaultRecord(kTowerwiseTraits);
  r.frequencyHz.set(khz * 1000);
  CopyField(r.stationName, station);
  r.setStartMinute(start);
  r.setEndMinute(start + 60);
  r.setAllDays();
  return r;
}

// Does no bounds check: the caller must know that the file reaches at least off + 4.
uint32_t U32At(const std::string& file, size_t off) {
  return DecodeFixed32(reinterpret_cast<const uint8_t*>(file.data()) + off);
}

TEST(DbWriter, SkedwiseHeaderAndStamps) {
  testing::MemEnv env;
  // The writer needs an existing Data folder, and putting a file into it creates one.
  env.WriteFile(env.Sub("Data/keep"), "");
  FrqTable table;
  for (uint32_t k : {6000u, 7000u, 9000u}) table.Append(Rec(k, "Station", 60));

  WriteOutcome w = testing::WriteDatabase(kSkedwiseTraits, WebAddresses{}, TestTime(), env.root(), table,
                                 env);
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_EQ(w.path, MakePath(env.root(), "\\Data\\FrqData0C.bin"));
  std::string f = env.ReadFile(w.path);
  ASSERT_EQ(f.size(), 4u * 348);

  // Header: tag "EKSY", time, title ending at 46, note at 132, database 12.
  EXPECT_EQ(f.substr(8, 4), "EKSY");
  EXPECT_EQ(U32At(f, 0), 0u);
  EXPECT_EQ(U32At(f, 12), kNow);
  EXPECT_EQ(std::string(f.c_str() + 20), "FrqData0C YSKE Source List");
  EXPECT_EQ(f[46], '\0');
  EXPECT_EQ(std::string(f.c_str() + 132),
            "FrqData0C 05.Dec.2013 YSKE Source List = www.yske.example/ndxc/news.htm");
  EXPECT_EQ(U32At(f, 339), 0x0Cu);
  // With their terminators the title (26 characters) covers bytes 20 to 46 and the note (71) bytes
  // 132 to 203. Outside these and the stamped words the header must be zero, which catches text
  // that spills over.
  for (size_t i = 0; i < 348; ++i) {
    bool text = (i >= 20 && i < 47) || (i >= 132 && i < 132 + 72);
    bool field = i < 16 || (i >= 339 && i < 343);
    if (!text && !field) {
      ASSERT_EQ(f[i], '\0') << "header byte " << i;
    }
  }

  // The high half is the low 16 bits of the time, 0xC4F1 from 0x52A0C4F1. The low half is a
  // running sum that gains 2 at an even table index and 3 at an odd one: 2, then 2 + 3 = 5, then 5
  // + 2 = 7.
  const uint32_t ids[] = {0xC4F10002u, 0xC4F10005u, 0xC4F10007u};
  for (int i = 0; i < 3; ++i) {
    size_t at = 348u * (i + 1);
    EXPECT_EQ(U32At(f, at + 4), ids[i]);
    EXPECT_EQ(f.substr(at + 8, 4), "EKSY");
    EXPECT_EQ(U32At(f, at + 12), kNow);
    // The low four bits hold the database number 12; the lowest bit of byte 340 is bit 8 of
    // flagWord, the converted flag.
    EXPECT_EQ(static_cast<uint8_t>(f[at + 339]) & 0xF, 0xC);
    EXPECT_EQ(f[at + 340] & 1, 1);
    EXPECT_EQ(table[i].recordId.get(), 0u);  // the file's copy is stamped, not the table
  }
}

TEST(DbWriter, IdentifiersFollowIndexParity) {
  testing::MemEnv env;
  FrqTable table;
  for (int i = 0; i < 4; ++i) table.Append(Rec(6000 + i, "S", 0));
  WriteOutcome w = testing::WriteDatabase(kSkedwiseTraits, {}, TestTime(), env.root() + "/x", table,
                                 env);
  EXPECT_FALSE(w.ok);  // no Data folder under a missing directory
  env.WriteFile(env.Sub("Data/keep"), "");
  w = testing::WriteDatabase(kSkedwiseTraits, {}, TestTime(), env.root(), table, env);
  ASSERT_TRUE(w.ok);
  // Index 3 is odd and adds 3 to the 7 of index 2, giving 0x0A. Its record starts at 4 * 348
  // because the header takes the first 348 bytes.
  EXPECT_EQ(U32At(env.ReadFile(w.path), 4 * 348 + 4), 0xC4F1000Au);
}

TEST(DbWriter, TowerwiseTellsWhichParsedRecordsReachTheFile) {
  testing::CountedThreads threads;
  FrqTable table;
  FrqRecord a = Rec(999, "Alpha", 60);
  FrqRecord a2 = a;
  a2.setStartMinute(30);
  // a again is refused by the insert.
  testing::SortInto(table, {Rec(1200, "Zulu", 0), a, a, a2}, CompareRecordsTowerwise);
  const std::vector<int> origin = testing::ParsedOrigins(table);
  ASSERT_EQ(table.Count(), 3);
  EXPECT_EQ(origin, (std::vector<int>{3, 1, 0}));  // a2 went in before a
  EXPECT_EQ(RecordsWritten(kTowerwiseTraits, table, 1, threads), (std::vector<bool>{true, true, false, true}));
  // A record that the writer leaves out as a repeat of the one before it.
  table[1] = table[0];
  EXPECT_TRUE(SkippedAsRepeat(kTowerwiseTraits, table, 1));
  EXPECT_FALSE(SkippedAsRepeat(kTowerwiseTraits, table, 0));
  EXPECT_EQ(RecordsWritten(kTowerwiseTraits, table, 1, threads), (std::vector<bool>{true, false, false, true}));
  // Skedwise's writer leaves nothing out.
  EXPECT_FALSE(SkippedAsRepeat(kSkedwiseTraits, table, 1));
  EXPECT_EQ(RecordsWritten(kSkedwiseTraits, table, 1, threads), (std::vector<bool>{true, true, false, true}));
}

// The repeats are sought in parts on several threads: one at the start of
// a part is compared with the last record of the part before.
TEST(DbWriter, RecordsWrittenAreTheSameOnEveryThreadCount) {
  FrqTable table;
  std::vector<bool> expected;
  auto isRepeatAt = [](int i) { return i % 7 == 3 || i % 16384 == 0 || i % 16384 == 1; };
  for (int i = 0; i < 40000; ++i) {
    const bool repeat = i > 0 && isRepeatAt(i);
    if (repeat)
      table.Append(table[table.Count() - 1]);
    else
      table.Append(Rec(1000 + i, "S", 0));
    expected.push_back(!repeat);
  }
  testing::CountedThreads starter;
  for (int threads : {1, 3, 8}) {
    SCOPED_TRACE(threads);
    EXPECT_EQ(RecordsWritten(kTowerwiseTraits, table, threads, starter), expected);
  }
}

// A table written whole, spread over threads, gives the file and the writes
// of the record by record rule: repeats left out, identifiers by the parity
// of the table index, batches of 256 records; repeats sit at the start of the
// writer's rounds of 8192 records too. Also when the threads that would
// make a round's copies beside the writing of the one before cannot be
// started.
TEST(DatabaseWriter, WholeTableIsTheSameOnEveryThreadCount) {
  FrqTable table;
  std::vector<bool> repeats;
  for (int i = 0; i < 40000; ++i) {
    const bool repeat = i > 0 && (i % 7 == 3 || i % 8192 == 0 || i % 8192 == 1);
    if (repeat)
      table.Append(table[table.Count() - 1]);
    else
      table.Append(Rec(1000 + i, "S", 0));
    repeats.push_back(repeat);
  }
  // The file as the rule makes it: the frequency and identifier of each
  // record written.
  std::vector<std::pair<uint32_t, uint32_t>> expected;
  uint32_t id = kNow << 16;
  for (int i = 0; i < table.Count(); ++i) {
    if (repeats[static_cast<size_t>(i)]) continue;
    id += i % 2 == 0 ? 2 : 3;
    expected.push_back({table[i].frequencyHz.get(), id});
  }
  const int writes = 1 + static_cast<int>((expected.size() + 255) / 256);
  std::string first;
  for (int allowed : {INT_MAX, 0, 1})
  for (int threads : {1, 3, 8}) {
    SCOPED_TRACE(::testing::Message() << threads << " threads, " << allowed << " starts allowed");
    testing::MemEnv env;
    env.WriteFile(env.Sub("Data/keep"), "");
    testing::FaultEnv counting(env);
    testing::CountedThreads starter(allowed);
    const WriteOutcome w =
        DatabaseWriter(kTowerwiseTraits, {}, TestTime(), env.root(), counting, starter).Finish(table, nullptr, threads);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.written, static_cast<int>(expected.size()));
    EXPECT_EQ(w.skipped, table.Count() - static_cast<int>(expected.size()));
    EXPECT_EQ(counting.count(testing::Op::kWrite), writes);
    const std::string f = env.ReadFile(w.path);
    ASSERT_EQ(f.size(), (expected.size() + 1) * 348);
    for (size_t k = 0; k < expected.size(); ++k) {
      const size_t at = (k + 1) * 348;
      ASSERT_EQ(U32At(f, at), expected[k].first) << "record " << k;
      ASSERT_EQ(U32At(f, at + 4), expected[k].second) << "record " << k;
    }
    if (first.empty()) first = f;
    EXPECT_TRUE(f == first) << "the files differ";
  }
  // A write that fails midway: the same outcome on every thread count.
  for (int threads : {1, 3, 8}) {
    SCOPED_TRACE(threads);
    testing::MemEnv env;
    const std::string path = env.Sub("Data/FrqData0D.bin");
    env.WriteFile(path, "old database");
    testing::FaultEnv faulty(env);
    faulty.FailNth(writes / 2, testing::Op::kWrite);
    const WriteOutcome w =
        DatabaseWriter(kTowerwiseTraits, {}, TestTime(), env.root(), faulty, env).Finish(table, nullptr, threads);
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.written, (writes / 2 - 2) * 256);
    EXPECT_EQ(env.ReadFile(path), "old database");
    EXPECT_EQ(env.ListFiles(env.Sub("Data"), "").size(), 1u) << "temporary file left behind";
  }
}

TEST(DbWriter, TowerwiseSortsAndSkipsRepeatsKeepingParity) {
  testing::MemEnv env;
  env.WriteFile(env.Sub("Data/keep"), "");
  FrqTable table;
  FrqRecord a = Rec(999, "Alpha", 60);
  CopyField(a.siteName, "Here");
  FrqRecord a2 = a;
  a2.setStartMinute(30);  // same transmission but earlier: both enter the table
  // a again is equal in the ordering: refused by the insert.
  testing::SortInto(table, {Rec(1200, "Zulu", 0), a, a, a2}, CompareRecordsTowerwise);
  ASSERT_EQ(table.Count(), 3);
  // Make index 1 a repeat of index 0 for the writer.
  table[1] = table[0];

  WriteOutcome w = testing::WriteDatabase(kTowerwiseTraits, WebAddresses{}, TestTime(), env.root(), table,
                                 env);
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_EQ(w.written, 2);
  EXPECT_EQ(w.skipped, 1);
  std::string f = env.ReadFile(env.Sub("Data/FrqData0D.bin"));
  ASSERT_EQ(f.size(), 3u * 348);
  EXPECT_EQ(f.substr(8, 4), "ERO" "L");
  EXPECT_EQ(U32At(f, 8), 0x4C4F5245u);
  EXPECT_EQ(std::string(f.c_str() + 20), "FrqData0D the MWList (www.mwlist.org)");
  EXPECT_EQ(std::string(f.c_str() + 132),
            "FrqData0D 05.Dec.2013 MW List Source = https://www.mwlist.org");
  EXPECT_EQ(static_cast<uint8_t>(f[339]), 0x0D);
  EXPECT_EQ(U32At(f, 348 + 4), 0xC4F10002u);        // index 0: +2
  // Index 2 is even and adds 2 to the 2 of index 0. Counting by place in the file would have given
  // 2 + 3 = 5, and counting the skipped record's step 2 + 3 + 2 = 7.
  EXPECT_EQ(U32At(f, 2 * 348 + 4), 0xC4F10004u);    // index 2 (1 skipped): +2
  EXPECT_EQ(std::string(f.c_str() + 2 * 348 + 20), "Zulu");
  EXPECT_EQ(static_cast<uint8_t>(f[2 * 348 + 339]), 0x0D);
  EXPECT_EQ(f[2 * 348 + 340] & 1, 1);
}

TEST(DbWriter, EmptyTableGivesHeaderOnly) {
  testing::MemEnv env;
  env.WriteFile(env.Sub("Data/keep"), "");
  FrqTable table;
  WriteOutcome w = testing::WriteDatabase(kTowerwiseTraits, {}, TestTime(), env.root(), table, env);
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(env.ReadFile(w.path).size(), 348u);
}

TEST(DbWriter, HeaderTextsAreCutBeforeTheNextField) {
  WebAddresses web;
  web.Set(kMwListSiteAddress.key, "https://" + std::string(200, 'h'));
  FrqRecord h = BuildHeader(kTowerwiseTraits, web, TestTime());
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(h.bytes() + 20)), kHeaderTitleMax);
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(h.bytes() + 132)), kHeaderNoteMax);
  EXPECT_EQ(h.flagWord.get(), 13u);
}

TEST(DbWriter, FailedWriteKeepsTheOldDatabase) {
  // Write 1 is the header, write 2 the first batch and write 4 the third, records 512 to 767.
  for (int failAt : {1, 2, 4}) {
    testing::MemEnv env;
    std::string path = env.Sub("Data/FrqData0C.bin");
    env.WriteFile(path, "old database");
    FrqTable table;
    // The header, then batches of 256 records: 1000 records give 5 writes.
    for (int i = 0; i < 1000; ++i) table.Append(Rec(6000 + i, "S", 0));
    testing::FaultEnv faulty(env);
    faulty.FailNth(failAt, testing::Op::kWrite);
    WriteOutcome w = testing::WriteDatabase(kSkedwiseTraits, {}, TestTime(), env.root(), table, faulty);
    EXPECT_FALSE(w.ok) << "fail at write " << failAt;
    // The message must name the database itself, although the bytes go to a temporary file first.
    EXPECT_NE(w.error.find(path), std::string::npos) << w.error;
    EXPECT_EQ(env.ReadFile(path), "old database");
    EXPECT_EQ(env.ListFiles(env.Sub("Data"), "").size(), 1u) << "temporary file left behind";
  }
  // A full disk: the write that does not fit says so, with the path.
  for (uint64_t space : {0u, 348u, 1000u}) {
    testing::MemEnv env;
    std::string path = env.Sub("Data/FrqData0C.bin");
    env.WriteFile(path, "old database");
    FrqTable table;
    for (int i = 0; i < 5; ++i) table.Append(Rec(6000 + i, "S", 0));
    testing::FaultEnv faulty(env);
    faulty.DiskFull(space);
    WriteOutcome w = testing::WriteDatabase(kSkedwiseTraits, {}, TestTime(), env.root(), table, faulty);
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.error, "cannot write " + path + ": No space left on device");
    EXPECT_EQ(env.ReadFile(path), "old database");
    EXPECT_EQ(env.ListFiles(env.Sub("Data"), "").size(), 1u);
  }
}

// Records for a table filled in frequency order, as from a sorted list: many
// to a frequency, names, days and times mixed (so that each goes in among
// the others of its frequency), with exact repeats of the one before.
std::vector<FrqRecord> SortedListRecords(const ProgramTraits& t, int n) {
  std::vector<FrqRecord> records;
  // The fixed seed gives the same list on each call, so separate runs can be compared by their
  // files and their write counts.
  uint32_t state = 12345;
  // A linear congruential generator whose state wraps modulo 2^32. The upper 16 bits are returned
  // because the low bits of such a generator repeat after a short period.
  auto next = [&] { return state = state * 1103515245u + 12345u, state >> 16; };
  static const char* const kNames[] = {"Radio A", "radio b", "'Radio C", "Voice", "Voice of the Longer Name", ""};
  for (int i = 0; i < n; ++i) {
    // About one entry in ten. A repeat at the start of a new group of 700 keeps the previous
    // frequency, so the list still never descends.
    if (i > 0 && next() % 10 == 0) {
      records.push_back(records.back());  // a repeat
      continue;
    }
    FrqRecord r = DefaultRecord(t);
    // Entries in the same group of 700 share a frequency, and the next group lies 5000 Hz higher:
    // 40000 entries span 6000000 to 6285000 Hz.
    r.frequencyHz.set(6000000u + static_cast<uint32_t>(i / 700) * 5000u);
    CopyField(r.stationName, kNames[next() % 6]);
    r.setStartMinute(static_cast<uint32_t>(next() % 24) * 60u);
    r.setEndMinute(r.startMinute() + 60u);
    r.setDay(static_cast<int>(next() % 7) + 1);
    r.longitudeMin.set(static_cast<int16_t>(next() % 9));
    r.latitudeMin.set(static_cast<int16_t>(next() % 9));
    records.push_back(r);
  }
  return records;
}

// Fills table with records in order, as a parse does, in batches of 1000,
// writing ahead to writer when given; late, when given, goes in after record
// lateAt, below everything written ahead.
void Fill(FrqTable& table, const std::vector<FrqRecord>& records, CompareFn compare, DatabaseWriter* writer,
          const FrqRecord* late = nullptr, size_t lateAt = 0) {
  testing::CountedThreads threads;
  TableBuilder builder(table, compare, TableFill::kWriteAhead, threads, writer);
  std::vector<FrqRecord> batch;
  for (size_t i = 0; i < records.size(); ++i) {
    batch.push_back(records[i]);
    if (late != nullptr && i == lateAt) batch.push_back(*late);
    if (i % 1000 == 999) {
      builder.Add(std::move(batch));
      batch.clear();
    }
  }
  builder.Add(std::move(batch));
  builder.Finish();
}

TEST(DatabaseWriter, WritingAheadGivesTheSameFile) {
  struct Case {
    const char* name;
    const ProgramTraits* traits;
    CompareFn compare;
    bool late;      // a record goes in among those written ahead,
    size_t lateAt;  // after this one
  } cases[] = {
      {"Skedwise", &kSkedwiseTraits, CompareRecordsSkedwise, false, 0},
      {"Skedwise, a late record midway", &kSkedwiseTraits, CompareRecordsSkedwise, true, 25000},
      {"Skedwise, a late record at the end", &kSkedwiseTraits, CompareRecordsSkedwise, true, 39999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<FrqRecord> records = SortedListRecords(*c.traits, 40000);
    FrqRecord late = records[5];
    late.frequencyHz.set(5990000);
    late.setStartMinute(7);

    testing::MemEnv plainEnv;
    plainEnv.WriteFile(plainEnv.Sub("Data/keep"), "");
    FrqTable plain;
    Fill(plain, records, c.compare, nullptr, c.late ? &late : nullptr, c.lateAt);
    const WriteOutcome expected = testing::WriteDatabase(*c.traits, {}, TestTime(), plainEnv.root(), plain, plainEnv);
    ASSERT_TRUE(expected.ok) << expected.error;

    testing::MemEnv env;
    env.WriteFile(env.Sub("Data/keep"), "");
    FrqTable table;
    DatabaseWriter writer(*c.traits, {}, TestTime(), env.root(), env, env);
    Fill(table, records, c.compare, &writer, c.late ? &late : nullptr, c.lateAt);
    if (!c.late) {
      // Written ahead: the file is there, not yet in place.
      EXPECT_EQ(env.ListFiles(env.Sub("Data"), "").size(), 2u);
    }
    const WriteOutcome w = writer.Finish(table);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.written, expected.written);
    EXPECT_EQ(w.skipped, expected.skipped);
    EXPECT_TRUE(env.ReadFile(w.path) == plainEnv.ReadFile(expected.path)) << "the files differ";
    for (int i = 0; i < table.Count(); i += 997) EXPECT_EQ(table[i].recordId.get(), 0u);  // left unstamped
    EXPECT_EQ(env.ListFiles(env.Sub("Data"), "").size(), 2u) << "a temporary file was left";
  }
}

TEST(DatabaseWriter, AFaultWhileWritingAheadKeepsTheOldDatabase) {
  const std::vector<FrqRecord> records = SortedListRecords(kSkedwiseTraits, 40000);
  int writes = 0;  // in a run without faults
  {
    testing::MemEnv env;
    env.WriteFile(env.Sub("Data/keep"), "");
    testing::FaultEnv counting(env);
    FrqTable table;
    DatabaseWriter writer(kSkedwiseTraits, {}, TestTime(), env.root(), counting, env);
    Fill(table, records, CompareRecordsSkedwise, &writer);
    ASSERT_TRUE(writer.Finish(table).ok);
    writes = counting.count(testing::Op::kWrite);
    ASSERT_GT(writes, 100);
  }
  // Faults early, midway and at the very last write.
  for (int failAt : {1, 2, writes / 2, writes}) {
    SCOPED_TRACE(failAt);
    testing::MemEnv env;
    const std::string path = env.Sub("Data/FrqData0C.bin");
    env.WriteFile(path, "old database");
    testing::FaultEnv faulty(env);
    faulty.FailNth(failAt, testing::Op::kWrite);
    FrqTable table;
    DatabaseWriter writer(kSkedwiseTraits, {}, TestTime(), env.root(), faulty, env);
    Fill(table, records, CompareRecordsSkedwise, &writer);
    const WriteOutcome w = writer.Finish(table);
    EXPECT_FALSE(w.ok);
    EXPECT_NE(w.error.find(path), std::string::npos) << w.error;
    EXPECT_EQ(env.ReadFile(path), "old database");
    EXPECT_EQ(env.ListFiles(env.Sub("Data"), "").size(), 1u) << "temporary file left behind";
  }
  // Never finished (the conversion failed): nothing replaced, nothing left.
  testing::MemEnv env;
  const std::string path = env.Sub("Data/FrqData0C.bin");
  env.WriteFile(path, "old database");
  {
    FrqTable table;
    DatabaseWriter writer(kSkedwiseTraits, {}, TestTime(), env.root(), env, env);
    Fill(table, records, CompareRecordsSkedwise, &writer);
  }
  EXPECT_EQ(env.ReadFile(path), "old database");
  EXPECT_EQ(env.ListFiles(env.Sub("Data"), "").size(), 1u);
}

}  // namespace
}  // namespace zw
