// Whichever way the builder fills the table (here, on a thread of its own, or
// here with the file written ahead), the same records handed in the same
// batches give the same table, the same record numbers, the same answers of
// which records the table took, and the same database file.
#include "frqdb/table_builder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/strings.h"
#include "frqdb/db_writer.h"
#include "frqdb/record_fields.h"
#include "frqdb/table_test_util.h"
#include "testing/counted_threads.h"
#include "testing/mem_env.h"
#include "testing/test_util.h"
#include "sked/skedwise.h"
#include "mwlist/towerwise.h"

namespace zw {
namespace {

RunTime TestTime() { return RunTime{0x52A0C4F1, "05.Dec.2013"}; }

// Records as a list gives them: in frequency order (sorted) or not, many to
// a frequency, names, days and times mixed, with exact repeats of the one
// before (which the table leaves out) and transmissions that the Towerwise
// writer leaves out.
std::vector<FrqRecord> ListRecords(const ProgramTraits& t, int n, bool sorted) {
  std::vector<FrqRecord> records;
  uint32_t state = 977;
  auto next = [&] { return state = state * 1103515245u + 12345u, state >> 16; };
  static const char* const kNames[] = {"Radio A", "radio a", "'Radio A", "Voice", "Voice of the Longer Name", ""};
  for (int i = 0; i < n; ++i) {
    if (i > 0 && next() % 9 == 0) {
      records.push_back(records.back());
      continue;
    }
    FrqRecord r = DefaultRecord(t);
    const uint32_t step = sorted ? static_cast<uint32_t>(i / 500) : next() % 60;
    r.frequencyHz.set(6000000u + step * 5000u);
    CopyField(r.stationName, (kNames[next() % 6] + std::to_string(next() % 40)).c_str());
    CopyField(r.siteName, next() % 2 == 0 ? "Here" : "There");
    r.setStartMinute(static_cast<uint32_t>(next() % 24) * 60u);
    r.setEndMinute(r.startMinute() + 60u);
    r.setDay(static_cast<int>(next() % 7) + 1);
    r.longitudeMin.set(static_cast<int16_t>(next() % 9));
    r.latitudeMin.set(static_cast<int16_t>(next() % 9));
    records.push_back(r);
  }
  return records;
}

struct Built {
  std::string table;             // the records in table order
  std::vector<uint32_t> numbers; // their record numbers
  std::vector<bool> taken;       // per record handed in, when told
  std::string file;              // the database written from the table
  bool wroteAhead = false;       // a file was there before the writer's Finish
  int withoutPosition = 0;       // as the writer counted them
};

// Hands records to a builder in uneven batches (some empty); late, when
// given, goes into the batch after record lateAt. With givenKeys each batch
// comes with its records' leading keys, worked out before it is handed in.
Built Build(const ProgramTraits& t, TableFill fill, const std::vector<FrqRecord>& records,
            const FrqRecord* late, size_t lateAt, bool givenKeys) {
  testing::MemEnv env;
  env.WriteFile(env.Sub("Data/keep"), "");
  DatabaseWriter writer(t, {}, TestTime(), env.root(), env, env);
  FrqTable table;
  Built out;
  {
    TableBuilder builder(table, t.compareRecords, fill, env, &writer);
    std::vector<FrqRecord> batch;
    std::vector<bool> taken;
    auto hand = [&] {
      const size_t n = batch.size();
      std::vector<LeadingKeys> keys;
      if (givenKeys)
        for (const FrqRecord& r : batch) keys.push_back(KeyedOrderingOf(t.compareRecords)->keysOf(r));
      builder.Add(std::move(batch), &taken, givenKeys ? &keys : nullptr);
      batch.clear();
      if (builder.TellsTaken()) {
        EXPECT_EQ(taken.size(), n);
        out.taken.insert(out.taken.end(), taken.begin(), taken.end());
      }
    };
    for (size_t i = 0; i < records.size(); ++i) {
      batch.push_back(records[i]);
      if (late != nullptr && i == lateAt) batch.push_back(*late);
      if (i % 1024 == 1023 || i % 4099 == 17) hand();
      if (i % 5000 == 100) hand();  // an empty batch changes nothing
    }
    hand();
    builder.Finish();
  }
  out.wroteAhead = env.ListFiles(env.Sub("Data"), "").size() > 1;
  const WriteOutcome w = writer.Finish(table);
  EXPECT_TRUE(w.ok) << w.error;
  out.withoutPosition = w.withoutPosition;
  out.file = env.ReadFile(w.path);
  out.table = testing::RecordBytes(table);
  for (int i = 0; i < table.Count(); ++i) out.numbers.push_back(table.RecordNumber(i));
  return out;
}

TEST(TableBuilder, EveryFillGivesTheSameTableAndFile) {
  struct Case {
    const char* name;
    const ProgramTraits* traits;
    bool sorted;  // the list in frequency order
    bool late;      // a record below those written ahead comes
    size_t lateAt;  // after this one
    bool aheadExpected;  // kWriteAhead has a file written ahead at its end
  } cases[] = {
      {"Skedwise, sorted list", &kSkedwiseTraits, true, false, 0, true},
      // The file written ahead is dropped.
      {"Skedwise, sorted list, a late record midway", &kSkedwiseTraits, true, true, 20000, false},
      {"Skedwise, sorted list, a late record at the end", &kSkedwiseTraits, true, true, 29999, false},
      {"Skedwise, unsorted list", &kSkedwiseTraits, false, false, 0, false},
      {"Towerwise, sorted list", &kTowerwiseTraits, true, false, 0, true},
      {"Towerwise, unsorted list", &kTowerwiseTraits, false, false, 0, false},
  };
  const TableFill fills[] = {TableFill::kHere, TableFill::kBackground, TableFill::kWriteAhead};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<FrqRecord> records = ListRecords(*c.traits, 30000, c.sorted);
    FrqRecord late = records[5];
    late.frequencyHz.set(5990000);
    const size_t lateAt = c.lateAt;

    // The records put in one by one, the file written at the end.
    std::vector<FrqRecord> handed = records;
    if (c.late) handed.insert(handed.begin() + lateAt + 1, late);
    FrqTable expected;
    testing::SortInto(expected, handed, c.traits->compareRecords);
    ASSERT_LT(expected.Count(), static_cast<int>(handed.size()));  // repeats left out
    std::vector<bool> expectedTaken(handed.size(), false);
    for (int i = 0; i < expected.Count(); ++i) expectedTaken[expected.RecordNumber(i)] = true;
    testing::MemEnv env;
    env.WriteFile(env.Sub("Data/keep"), "");
    const WriteOutcome w = testing::WriteDatabase(*c.traits, {}, TestTime(), env.root(), expected, env);
    ASSERT_TRUE(w.ok) << w.error;
    const std::string expectedFile = env.ReadFile(w.path);
    // The records of the file that have no position, repeats left out.
    int withoutPosition = 0;
    for (int i = 0; i < expected.Count(); ++i)
      if (!SkippedAsRepeat(*c.traits, expected, i) && !HasPosition(expected[i])) ++withoutPosition;
    ASSERT_GT(withoutPosition, 0);
    EXPECT_EQ(w.withoutPosition, withoutPosition);

    for (bool givenKeys : {false, true})
    for (TableFill fill : fills) {
      SCOPED_TRACE(::testing::Message() << "fill " << static_cast<int>(fill) << ", keys given " << givenKeys);
      const Built b = Build(*c.traits, fill, records, c.late ? &late : nullptr, lateAt, givenKeys);
      EXPECT_TRUE(b.table == testing::RecordBytes(expected)) << "the tables differ";
      ASSERT_EQ(b.numbers.size(), static_cast<size_t>(expected.Count()));
      for (int i = 0; i < expected.Count(); ++i) ASSERT_EQ(b.numbers[i], expected.RecordNumber(i)) << i;
      EXPECT_TRUE(b.file == expectedFile) << "the files differ";
      EXPECT_EQ(b.withoutPosition, withoutPosition);
      if (fill != TableFill::kBackground) {
        EXPECT_EQ(b.taken, expectedTaken);
      }
      EXPECT_EQ(b.wroteAhead, fill == TableFill::kWriteAhead && c.aheadExpected);
    }
  }
}

// An ordering that fails on the record named "fails", as a table that can
// grow no further would.
int FailingOrdering(const FrqRecord& a, const FrqRecord& b) {
  if (std::string(a.stationName) == "fails") throw std::runtime_error("no room for the record");
  return CompareRecordsTowerwise(a, b);
}

// A failure on whichever thread inserts comes back to the caller, from Add
// or from Finish, and the builder's end (also when the caller is already
// unwinding from it) throws nothing.
TEST(TableBuilder, AFailedInsertionComesBackToTheCaller) {
  const TableFill fills[] = {TableFill::kHere, TableFill::kBackground, TableFill::kWriteAhead};
  for (TableFill fill : fills) {
    SCOPED_TRACE(static_cast<int>(fill));
    std::vector<FrqRecord> records = ListRecords(kTowerwiseTraits, 3000, true);
    CopyField(records[2000].stationName, "fails");
    FrqTable table;
    std::string caught;
    try {
      testing::CountedThreads threads;
      TableBuilder builder(table, FailingOrdering, fill, threads);
      for (size_t at = 0; at < records.size(); at += 500)
        builder.Add(std::vector<FrqRecord>(records.begin() + static_cast<long>(at),
                                           records.begin() + static_cast<long>(at + 500)));
      builder.Finish();
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
    EXPECT_EQ(caught, "no room for the record");
  }
}

}  // namespace
}  // namespace zw
