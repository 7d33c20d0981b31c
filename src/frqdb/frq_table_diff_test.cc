// The record table against the plain sorted array that it replaces: the same
// results of every insertion and the same table, on random and tie-heavy
// records, for both orderings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "common/strings.h"
#include "frqdb/frq_table.h"
#include "frqdb/table_test_util.h"

namespace zw {
namespace {

// The plain table: one contiguous array, the binary search as the table
// defines it, and a move of every record behind the insertion point.
class PlainTable {
 public:
  int InsertSorted(const FrqRecord& r, CompareFn compare) {
    if (records_.empty()) {
      records_.push_back(r);
      return 0;
    }
    const int count = static_cast<int>(records_.size());
    int c = compare(r, records_.back());
    if (c == 0) return count - 1;
    if (c > 0) {
      records_.push_back(r);
      return count;
    }
    int lo = 0, hi = count - 1, prevLo = -1, prevHi = -1;
    while (lo != hi) {
      if (lo == prevLo && hi == prevHi) break;
      const int mid = (lo + hi) / 2;
      prevLo = lo;
      prevHi = hi;
      c = compare(r, records_[static_cast<size_t>(mid)]);
      if (c == 0) return mid;
      if (c < 0)
        hi = mid;
      else
        lo = mid;
    }
    records_.insert(records_.begin() + hi, r);
    return hi;
  }
  const std::vector<FrqRecord>& records() const { return records_; }
  std::vector<FrqRecord>& records() { return records_; }

 private:
  std::vector<FrqRecord> records_;
};

// Records drawn from small sets, so that many compare equal on some keys and
// the names differ only in case, trailing blanks or a leading quote.
class RecordSource {
 public:
  explicit RecordSource(uint32_t seed, int frequencies) : rng_(seed), frequencies_(frequencies) {}

  FrqRecord Next() {
    static const char* const kNames[] = {"Radio A", "RADIO A", "radio a ", "'Radio A", "`radio a\t",
                                         "Radio B", "Radio", "",      " Radio A", "Radio A\r",
                                         "R\xE9seau", "r\xC9SEAU", "Z", "Radio A Madrid", "RADIO A MADRIDX",
                                         "Radio A  ", "Radio A\x01", "Radio AB"};
    static const char* const kCalls[] = {"", "ABC", "abc", "'ABC", "X1"};
    static const char* const kLanguages[] = {"", "English", "ENGLISH ", "German"};
    FrqRecord r;
    r.frequencyHz.set(static_cast<uint32_t>(Pick(frequencies_)) * 5000u + 6000000u);
    CopyField(r.stationName, kNames[Pick(std::size(kNames))]);
    CopyField(r.callSign, kCalls[Pick(std::size(kCalls))]);
    CopyField(r.languageName, kLanguages[Pick(std::size(kLanguages))]);
    r.longitudeMin.set(static_cast<int16_t>(Pick(9) - 4));  // every position class
    r.latitudeMin.set(static_cast<int16_t>(Pick(9) - 4));
    static const uint32_t kDays[] = {0x7F, 0x01, 0x40, 0x41, 0x00};
    r.setStartMinute(static_cast<uint32_t>(Pick(4)) * 360u);
    r.setEndMinute(static_cast<uint32_t>(Pick(3)) * 480u + 60u);
    r.schedule.set(r.schedule.get() | (kDays[Pick(std::size(kDays))] << 22));
    r.recordId.set(serial_++);  // tells the records apart; no key
    return r;
  }

 private:
  int Pick(size_t n) { return static_cast<int>(rng_() % n); }
  std::mt19937 rng_;
  int frequencies_;
  uint32_t serial_ = 0;
};

void ExpectSameTable(const FrqTable& fast, const std::vector<FrqRecord>& plain) {
  ASSERT_EQ(fast.Count(), static_cast<int>(plain.size()));
  for (int i = 0; i < fast.Count(); ++i)
    ASSERT_EQ(std::memcmp(fast[i].bytes(), plain[static_cast<size_t>(i)].bytes(), FrqRecord::kSize), 0)
        << "record " << i;
}

TEST(FrqTableDifferential, InsertSortedAsThePlainArray) {
  struct Case {
    const char* name;
    CompareFn compare;
    int frequencies;  // few: long runs of equal frequencies
    int records;
  } cases[] = {
      {"Skedwise, one frequency", CompareRecordsSkedwise, 1, 6000},
      {"Skedwise, some frequencies", CompareRecordsSkedwise, 40, 12000},
      {"Towerwise, one frequency", CompareRecordsTowerwise, 1, 6000},
      {"Towerwise, many frequencies", CompareRecordsTowerwise, 3000, 12000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      RecordSource source(seed, c.frequencies);
      FrqTable fast;
      PlainTable plain;
      std::vector<FrqRecord> records;
      for (int i = 0; i < c.records; ++i) {
        records.push_back(source.Next());
        const FrqRecord& r = records.back();
        ASSERT_EQ(testing::InsertSorted(fast, r, c.compare), plain.InsertSorted(r, c.compare)) << "insert " << i;
      }
      ExpectSameTable(fast, plain.records());

      // The same records made in chunks of uneven sizes, taken over whole and
      // placed by number, as the list parsers do; every third run of them
      // handed in one by one instead, between the chunks.
      FrqTable adopted;
      PlainTable again;
      for (size_t begin = 0, run = 0; begin < records.size(); ++run) {
        const size_t end = std::min(records.size(), begin + 1 + (begin * 7919) % 700);
        if (run % 3 == 2) {
          for (size_t k = begin; k < end; ++k)
            ASSERT_EQ(testing::InsertSorted(adopted, records[k], c.compare), again.InsertSorted(records[k], c.compare));
          begin = end;
          continue;
        }
        std::vector<FrqRecord> chunk(records.begin() + static_cast<std::ptrdiff_t>(begin),
                                     records.begin() + static_cast<std::ptrdiff_t>(end));
        const uint32_t first = adopted.Adopt(std::move(chunk));
        for (size_t k = begin; k < end; ++k)
          ASSERT_EQ(adopted.Insert(first + static_cast<uint32_t>(k - begin), c.compare),
                    again.InsertSorted(records[k], c.compare))
              << "insert " << k;
        begin = end;
      }
      ExpectSameTable(adopted, plain.records());
    }
  }
}

TEST(FrqTableDifferential, RecordsChangedInPlaceBetweenInsertions) {
  RecordSource source(11, 30);
  FrqTable fast;
  PlainTable plain;
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 3000; ++i) {
      const FrqRecord r = source.Next();
      ASSERT_EQ(testing::InsertSorted(fast, r, CompareRecordsSkedwise), plain.InsertSorted(r, CompareRecordsSkedwise));
    }
    // Another frequency for some held records: the order may break, and the
    // searches after it must still probe as the plain array does.
    for (int i = round; i < fast.Count(); i += 97) {
      fast[i].frequencyHz.set(6000000u + static_cast<uint32_t>(i % 7) * 5000u);
      plain.records()[static_cast<size_t>(i)].frequencyHz.set(6000000u + static_cast<uint32_t>(i % 7) * 5000u);
    }
  }
  ExpectSameTable(fast, plain.records());
}

// A whole list of records taken over in one go and placed in their order:
// the table of inserting each of them, on a table emptied first.
TEST(FrqTableDifferential, AListTakenOverAsInsertingEachRecord) {
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    RecordSource source(seed, 200);
    std::vector<FrqRecord> parsed;
    FrqTable table;
    PlainTable plain;
    for (int i = 0; i < 15000; ++i) {
      parsed.push_back(source.Next());
      plain.InsertSorted(parsed.back(), CompareRecordsTowerwise);
    }
    table.Append(source.Next());  // emptied first
    testing::SortInto(table, parsed, CompareRecordsTowerwise);
    ExpectSameTable(table, plain.records());
    ASSERT_EQ(table.Stored(), 15000u);
    for (int i = 0; i < table.Count(); ++i)
      ASSERT_EQ(std::memcmp(table.StoredRecord(table.RecordNumber(i)).bytes(), table[i].bytes(), FrqRecord::kSize),
                0);
  }
}

TEST(FrqTableDifferential, AppendBetweenInsertionsBreaksTheFrequencyOrder) {
  // Records appended out of frequency order after sorted insertions: the
  // searches after them must still probe every index as the plain array does.
  RecordSource source(13, 20);
  FrqTable fast;
  PlainTable plain;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 2000; ++i) {
      const FrqRecord r = source.Next();
      ASSERT_EQ(testing::InsertSorted(fast, r, CompareRecordsSkedwise), plain.InsertSorted(r, CompareRecordsSkedwise));
    }
    for (int i = 0; i < 50; ++i) {
      FrqRecord r = source.Next();
      r.frequencyHz.set(6000000u + static_cast<uint32_t>(i % 5) * 5000u);
      fast.Append(r);
      plain.records().push_back(r);
    }
  }
  ExpectSameTable(fast, plain.records());
}

TEST(FrqTableDifferential, AppendKeepsInputOrderAndChangesInPlace) {
  RecordSource source(7, 10);
  FrqTable t;
  std::vector<FrqRecord> plain;
  for (int i = 0; i < 5000; ++i) {
    plain.push_back(source.Next());
    t.Append(plain.back());
  }
  for (int i = 0; i < t.Count(); i += 3) {
    t[i].createdTime.set(static_cast<uint32_t>(i));
    plain[static_cast<size_t>(i)].createdTime.set(static_cast<uint32_t>(i));
  }
  ExpectSameTable(t, plain);
  t.Clear();
  EXPECT_EQ(t.Count(), 0);
  t.Append(plain[0]);
  ExpectSameTable(t, {plain[0]});
}

}  // namespace
}  // namespace zw
