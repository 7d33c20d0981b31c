/*
 * Runs a small database conversion onto a real disk through an Env with one failing call and
 * checks that the earlier file survives. Each round feeds generated records through a TableBuilder
 * and finishes with a DatabaseWriter, then looks at the outcome, the target's bytes and the
 * folder's listing. The working Env then repeats the write in the same folder, so it starts from
 * whatever the failed attempt left behind.
 */
#include "platform/failing_call_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "frqdb/db_writer.h"
#include "frqdb/table_builder.h"
#include "testing/test_util.h"
#include "sked/skedwise.h"

namespace zw::testing {

namespace {

const std::string kOldDatabase = "the previous database";

// Records in frequency order.
std::vector<FrqRecord> Records(int n) {
  std::vector<FrqRecord> records;
  for (int i = 0; i < n; ++i) {
    FrqRecord r = DefaultRecord(kSkedwiseTraits);
    // Steps of 1000 Hz keep the frequencies rising and distinct: record 0 is at 2000000 and record
    // 8999 at 10999000.
    r.frequencyHz.set(2000000u + 1000u * static_cast<uint32_t>(i));
    r.setAllDays();
    records.push_back(r);
  }
  return records;
}

// The records put in a table as a conversion does, the file written ahead
// while they go in when ahead.
WriteOutcome WriteOnce(Env& env, const std::string& installDir, int records, bool ahead) {
  const RunTime rt{0x52A0C4F1, "05.Dec.2013"};
  DatabaseWriter writer(kSkedwiseTraits, WebAddresses{}, rt, installDir, env, env);
  FrqTable table;
  TableBuilder builder(table, kSkedwiseTraits, env, ahead ? &writer : nullptr);
  builder.Add(Records(records));
  builder.Finish();
  return writer.Finish(table);
}

}  // namespace

void CheckFailingReplacement(const std::function<std::unique_ptr<Env>()>& broken,
                             const std::function<std::unique_ptr<Env>()>& real,
                             const std::function<std::string(const std::string& target)>& error) {
  for (bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "written ahead" : "written at the end");
    TempDir dir;
    const std::string target = dir.Sub("Data/FrqData0C.bin");
    WriteFile(target, kOldDatabase);
    const int records = ahead ? 9000 : 3;  // past the 8192 that are written ahead at a time

    WriteOutcome w = WriteOnce(*broken(), dir.path(), records, ahead);
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.error, error(target));
    EXPECT_TRUE(ReadFile(target) == kOldDatabase) << "the old database changed";
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.Sub("Data")))
      left.push_back(e.path().filename().string());
    // A leftover temporary file would show up as a second name here.
    EXPECT_EQ(left, std::vector<std::string>{"FrqData0C.bin"});

    w = WriteOnce(*real(), dir.path(), records, ahead);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.written, records);
    // The file is one kSize longer than its records: 3 records give 4 * kSize bytes.
    EXPECT_EQ(ReadFile(target).size(), (records + 1) * FrqRecord::kSize);
  }
}

}  // namespace zw::testing
