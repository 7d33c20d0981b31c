#include "frqdb/db_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "common/path.h"
#include "common/strings.h"
#include "testing/test_util.h"

namespace zw {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr uint32_t kNow = 0x52A0C4F1;  // 2013-12-05 18:24:49 UTC

RunTime TestTime() { return RunTime{kNow, "05.Dec.2013"}; }

FrqRecord Rec(uint32_t khz, const char* station, uint32_t start) {
  FrqRecord r = DefaultRecord(kTowerwiseTraits);
  r.frequencyHz.set(khz * 1000);
  CopyField(r.stationName, station);
  r.setStartMinute(start);
  r.setEndMinute(start + 60);
  r.setAllDays();
  return r;
}

uint32_t U32At(const std::string& file, size_t off) {
  return DecodeFixed32(reinterpret_cast<const uint8_t*>(file.data()) + off);
}

// A file system that fails the Nth write of a replacement (1-based) and
// otherwise passes everything to the real one.
class FailingFileSystem : public FileSystem {
 public:
  explicit FailingFileSystem(int failAt) : failAt_(failAt) {}
  std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) override {
    class File : public OutputFile {
     public:
      File(std::unique_ptr<OutputFile> real, int failAt) : real_(std::move(real)), failAt_(failAt) {}
      bool Write(const void* d, size_t n) override { return ++count_ != failAt_ && real_->Write(d, n); }
      bool Commit(std::string* e) override { return real_->Commit(e); }
      std::unique_ptr<OutputFile> real_;
      int failAt_, count_ = 0;
    };
    auto real = RealFileSystem().CreateReplacing(path, err);
    if (!real) return nullptr;
    return std::make_unique<File>(std::move(real), failAt_);
  }

 private:
  int failAt_;
};

TEST(DbWriter, SkedwiseHeaderAndStamps) {
  TempDir dir;
  WriteFile(dir.Sub("Data/keep"), "");
  FrqTable table;
  for (uint32_t k : {6000u, 7000u, 9000u}) table.Append(Rec(k, "Station", 60));

  WriteOutcome w = WriteDatabase(kSkedwiseTraits, WebAddresses{}, TestTime(), dir.path(), table,
                                 RealFileSystem());
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_EQ(w.path, MakePath(dir.path(), "\\Data\\FrqData0C.bin"));
  std::string f = ReadFile(w.path);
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
  for (size_t i = 0; i < 348; ++i) {
    bool text = (i >= 20 && i < 47) || (i >= 132 && i < 132 + 72);
    bool field = i < 16 || (i >= 339 && i < 343);
    if (!text && !field) {
      ASSERT_EQ(f[i], '\0') << "header byte " << i;
    }
  }

  const uint32_t ids[] = {0xC4F10002u, 0xC4F10005u, 0xC4F10007u};
  for (int i = 0; i < 3; ++i) {
    size_t at = 348u * (i + 1);
    EXPECT_EQ(U32At(f, at + 4), ids[i]);
    EXPECT_EQ(f.substr(at + 8, 4), "EKSY");
    EXPECT_EQ(U32At(f, at + 12), kNow);
    EXPECT_EQ(static_cast<uint8_t>(f[at + 339]) & 0xF, 0xC);
    EXPECT_EQ(f[at + 340] & 1, 1);
    EXPECT_EQ(table[i].recordId.get(), ids[i]);  // the table itself is stamped
  }
}

TEST(DbWriter, IdentifiersFollowIndexParity) {
  TempDir dir;
  FrqTable table;
  for (int i = 0; i < 4; ++i) table.Append(Rec(6000 + i, "S", 0));
  WriteOutcome w = WriteDatabase(kSkedwiseTraits, {}, TestTime(), dir.path() + "/x", table,
                                 RealFileSystem());
  EXPECT_FALSE(w.ok);  // no Data folder under a missing directory
  WriteFile(dir.Sub("Data/keep"), "");
  w = WriteDatabase(kSkedwiseTraits, {}, TestTime(), dir.path(), table, RealFileSystem());
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(table[3].recordId.get(), 0xC4F1000Au);
}

TEST(DbWriter, TowerwiseTellsWhichParsedRecordsReachTheFile) {
  FrqTable parsed, table;
  FrqRecord a = Rec(999, "Alpha", 60);
  FrqRecord a2 = a;
  a2.setStartMinute(30);
  parsed.Append(Rec(1200, "Zulu", 0));
  parsed.Append(a);
  parsed.Append(a);  // refused by the insert
  parsed.Append(a2);
  std::vector<int> origin;
  SortParsedRecords(parsed, table, &origin);
  ASSERT_EQ(table.Count(), 3);
  EXPECT_EQ(origin, (std::vector<int>{3, 1, 0}));  // a2 went in before a
  EXPECT_EQ(ParsedRecordsWritten(table, origin, 4), (std::vector<bool>{true, true, false, true}));
  // A record that the writer leaves out as a repeat of the one before it.
  table[1] = table[0];
  EXPECT_TRUE(SkippedAsRepeat(table, 1));
  EXPECT_FALSE(SkippedAsRepeat(table, 0));
  EXPECT_EQ(ParsedRecordsWritten(table, origin, 4), (std::vector<bool>{true, false, false, true}));
}

TEST(DbWriter, TowerwiseSortsAndSkipsRepeatsKeepingParity) {
  TempDir dir;
  WriteFile(dir.Sub("Data/keep"), "");
  FrqTable parsed, table;
  FrqRecord a = Rec(999, "Alpha", 60);
  CopyField(a.siteName, "Here");
  FrqRecord a2 = a;
  a2.setStartMinute(30);  // same transmission but earlier: both enter the table
  parsed.Append(Rec(1200, "Zulu", 0));
  parsed.Append(a);
  parsed.Append(a);  // equal in the ordering: refused by the insert
  parsed.Append(a2);
  SortParsedRecords(parsed, table);
  ASSERT_EQ(table.Count(), 3);
  // Make index 1 a repeat of index 0 for the writer.
  table[1] = table[0];

  WriteOutcome w = WriteDatabase(kTowerwiseTraits, WebAddresses{}, TestTime(), dir.path(), table,
                                 RealFileSystem());
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_EQ(w.written, 2);
  EXPECT_EQ(w.skipped, 1);
  std::string f = ReadFile(dir.Sub("Data/FrqData0D.bin"));
  ASSERT_EQ(f.size(), 3u * 348);
  EXPECT_EQ(f.substr(8, 4), "ERO" "L");
  EXPECT_EQ(U32At(f, 8), 0x4C4F5245u);
  EXPECT_EQ(std::string(f.c_str() + 20), "FrqData0D the MWList (www.mwlist.org)");
  EXPECT_EQ(std::string(f.c_str() + 132),
            "FrqData0D 05.Dec.2013 MW List Source = https://www.mwlist.org");
  EXPECT_EQ(static_cast<uint8_t>(f[339]), 0x0D);
  EXPECT_EQ(U32At(f, 348 + 4), 0xC4F10002u);        // index 0: +2
  EXPECT_EQ(U32At(f, 2 * 348 + 4), 0xC4F10004u);    // index 2 (1 skipped): +2
  EXPECT_EQ(std::string(f.c_str() + 2 * 348 + 20), "Zulu");
  EXPECT_EQ(static_cast<uint8_t>(f[2 * 348 + 339]), 0x0D);
  EXPECT_EQ(f[2 * 348 + 340] & 1, 1);
}

TEST(DbWriter, EmptyTableGivesHeaderOnly) {
  TempDir dir;
  WriteFile(dir.Sub("Data/keep"), "");
  FrqTable table;
  WriteOutcome w = WriteDatabase(kTowerwiseTraits, {}, TestTime(), dir.path(), table, RealFileSystem());
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(ReadFile(w.path).size(), 348u);
}

TEST(DbWriter, HeaderTextsAreCutBeforeTheNextField) {
  WebAddresses web;
  web.mwListSite = "https://" + std::string(200, 'h');
  FrqRecord h = BuildHeader(kTowerwiseTraits, web, TestTime());
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(h.bytes() + 20)), kHeaderTitleMax);
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(h.bytes() + 132)), kHeaderNoteMax);
  EXPECT_EQ(h.flagWord.get(), 13u);
}

TEST(DbWriter, FailedWriteKeepsTheOldDatabase) {
  for (int failAt : {1, 2, 4}) {
    TempDir dir;
    std::string path = dir.Sub("Data/FrqData0C.bin");
    WriteFile(path, "old database");
    FrqTable table;
    // Written in batches of 256 records: 1000 records give 4 writes.
    for (int i = 0; i < 1000; ++i) table.Append(Rec(6000 + i, "S", 0));
    FailingFileSystem fs(failAt);
    WriteOutcome w = WriteDatabase(kSkedwiseTraits, {}, TestTime(), dir.path(), table, fs);
    EXPECT_FALSE(w.ok) << "fail at write " << failAt;
    EXPECT_FALSE(w.error.empty());
    EXPECT_EQ(ReadFile(path), "old database");
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Sub("Data"))) files += e.is_regular_file();
    EXPECT_EQ(files, 1) << "temporary file left behind";
  }
}

TEST(RunTime, EpochAndDate) {
  EXPECT_EQ(ParseEpochSeconds("1386267889"), 1386267889);
  EXPECT_FALSE(ParseEpochSeconds("-5").has_value());
  EXPECT_FALSE(ParseEpochSeconds("+5").has_value());
  EXPECT_FALSE(ParseEpochSeconds("12a").has_value());
  EXPECT_FALSE(ParseEpochSeconds("").has_value());
  EXPECT_FALSE(ParseEpochSeconds(nullptr).has_value());
  // The tests run with TZ=UTC.
  RunTime rt = MakeRunTime(1386267889);
  EXPECT_EQ(rt.now, kNow);
  EXPECT_EQ(rt.date, "05.Dec.2013");
  EXPECT_EQ(MakeRunTime(0x100000000LL + 5).now, 5u);  // 32-bit stamp
}

// SOURCE_DATE_EPOCH: seconds from 0 to the 32-bit field's last second, or the
// run is refused; unset or empty means the clock.
TEST(RunTime, EpochVariableRangeAndRefusals) {
  struct Case {
    const char* value;
    bool ok;
    uint32_t now;
    const char* date;
  } cases[] = {
      {"0", true, 0, "01.Jan.1970"},
      {"0000001386267889", true, kNow, "05.Dec.2013"},
      {"4294967295", true, 0xFFFFFFFFu, "07.Feb.2106"},
      {"4294967296", false, 0, nullptr},
      {"67768036191676799", false, 0, nullptr},  // the largest year that tm_year holds
      {"99999999999999999999999999", false, 0, nullptr},
      {"-1", false, 0, nullptr},
      {" 5", false, 0, nullptr},
      {"5 ", false, 0, nullptr},
      {"1e9", false, 0, nullptr},
      {"0x10", false, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    RunTime rt;
    std::string err;
    ASSERT_EQ(RunTimeFromEpochVariable(c.value, &rt, &err), c.ok);
    if (c.ok) {
      EXPECT_EQ(rt.now, c.now);
      EXPECT_EQ(rt.date, c.date);
      EXPECT_EQ(err, "");
    } else {
      EXPECT_NE(err.find("SOURCE_DATE_EPOCH"), std::string::npos) << err;
      EXPECT_NE(err.find("0 to 4294967295"), std::string::npos) << err;
    }
  }
  // Unset and empty: the clock, which is past 2013.
  for (const char* clock : {static_cast<const char*>(nullptr), ""}) {
    RunTime rt;
    std::string err;
    ASSERT_TRUE(RunTimeFromEpochVariable(clock, &rt, &err));
    EXPECT_GT(rt.now, kNow);
  }
  // A long or unprintable value is quoted short and printable.
  RunTime rt;
  std::string err;
  ASSERT_FALSE(RunTimeFromEpochVariable(std::string(500, '7').c_str(), &rt, &err));
  EXPECT_LT(err.size(), 150u) << err;
  ASSERT_FALSE(RunTimeFromEpochVariable("1\x1b[2J", &rt, &err));
  EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
}

// The date of every time_t the C runtime is given, up to the ends of its
// range, is built without overflow (the sanitizer build checks this).
TEST(RunTime, ExtremeSecondsGiveADate) {
  for (int64_t s : {int64_t{67768036191676799}, int64_t{67768036191676800}, INT64_MAX, int64_t{-1},
                    INT64_MIN}) {
    SCOPED_TRACE(s);
    RunTime rt = MakeRunTime(s);
    EXPECT_EQ(rt.now, static_cast<uint32_t>(s));
    EXPECT_GE(rt.date.size(), 11u) << rt.date;
  }
}

}  // namespace
}  // namespace zw
