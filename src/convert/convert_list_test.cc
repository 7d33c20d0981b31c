// The driver runs a program it has never seen: a made-up entry whose lines
// are "kHz[-kHz] [unplaced] [marked]", one record per frequency, and whose
// comment lines begin with '#'.
#include "convert/convert_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/strings.h"
#include "frqdb/db_writer.h"
#include "frqdb/table_test_util.h"
#include "testing/fault_env.h"
#include "testing/mem_env.h"
#include "testing/recording_view.h"
#include "testing/test_util.h"
#include "sked/skedwise.h"

namespace zw {
namespace {

// Records made for the same kHz are equal in all their fields, so a frequency that comes twice in
// a list gives a repeat that the table refuses.
FrqRecord Made(int khz) {
  FrqRecord r;
  r.frequencyHz.set(static_cast<uint32_t>(khz) * 1000u);
  r.setAllDays();
  r.setEndMinute(60);
  CopyField(r.stationName, "Made Up");
  return r;
}

// The digits at the start of text, at most six of them.
int Number(std::string_view text) {
  // Six digits keep n at 999999 or below, so that the kHz times 1000 in Made still fits 32 bits.
  // The loop stops at the first character that is no digit, and text without leading digits gives
  // 0.
  int n = 0;
  for (size_t i = 0; i < text.size() && i < 6 && text[i] >= '0' && text[i] <= '9'; ++i) n = n * 10 + (text[i] - '0');
  return n;
}

// Holds nothing but the constant forks_, so one object may decode on several threads. With forks_
// false, ForWorker gives nullptr and the driver goes down to at most one worker, which decodes
// with the object passed in.
class FakeDecoder : public LineDecoder {
 public:
  explicit FakeDecoder(bool forks) : forks_(forks) {}
  std::unique_ptr<LineDecoder> ForWorker() const override {
    return forks_ ? std::make_unique<FakeDecoder>(true) : nullptr;
  }
  void Decode(std::string_view text, bool rest, DecodedLine& out) const override {
    // out still holds what the previous piece gave. The reset sets records back to 0, which the
    // out.records++ below count on to fill record[] from its start.
    out = DecodedLine();
    if (text.empty() || text[0] == '#') {
      out.fate = text.empty() ? LineFate::kBlank : (rest ? LineFate::kLongLineRest : LineFate::kHeader);
      return;
    }
    out.data = true;
    const size_t blank = text.find(' ');
    const std::string_view freqs = text.substr(0, blank);
    // substr throws when its start lies past the end, so a line without a blank must not reach
    // substr(blank). The count in substr(0, blank) above may be npos and then takes the whole
    // text.
    const std::string_view flags = blank == std::string_view::npos ? "" : text.substr(blank);
    const size_t dash = freqs.find('-');
    // The records go in as written, not sorted: "7000-6000" gives 7000 and then 6000. Without a
    // dash, substr(0, npos) is the whole of freqs and there is one record.
    out.record[out.records++] = Made(Number(freqs.substr(0, dash)));
    if (dash != std::string_view::npos) out.record[out.records++] = Made(Number(freqs.substr(dash + 1)));
    out.report = flags.find("unplaced") != std::string_view::npos;
    out.fate = out.report ? LineFate::kUnplaced : LineFate::kRecord;
    // Bit 3 is the highest that kLineMarks = 4 allows; the driver counts it in marked[3] and
    // markedRecords[3].
    if (flags.find("marked") != std::string_view::npos) out.marks = 1 << 3;
  }

 private:
  bool forks_;
};

// Everything but the name and the way the table is filled stays as in Skedwise, the record
// ordering included, which decides what counts as a repeat.
ProgramTraits FakeProgram(TableFill fill) {
  ProgramTraits t = kSkedwiseTraits;
  t.name = "madeup";
  t.tableFill = fill;
  return t;
}

// Keeps each outcome as one string, "number fate records", with " later" added when the repeats
// were not yet known, so that a whole conversion compares as a list of strings.
struct Seen : LineSink {
  void Note(const LineOutcome& o) override {
    lines.push_back(std::to_string(o.number) + " " + LineFateText(o.fate) + " " + std::to_string(o.records) +
                    (o.repeatsLater ? " later" : ""));
  }
  void RecordsKept(const std::vector<bool>& k) override { kept.push_back(k); }
  // A second pass notes every line again from the first one. Without the clearing, the lines of
  // the pass given up would stand before them.
  void Forget() override {
    lines.clear();
    kept.clear();
    ++forgotten;
  }
  std::vector<std::string> lines;
  int forgotten = 0;
  std::vector<std::vector<bool>> kept;  // each time told
};

// Hands in six records, 7000, 6000, 6000, 9000, 5000 and 7000, of which four are distinct. The
// last line mixes a new record with a repeat, the third gives a repeat only.
const char kList[] =
    "# made-up list\n"
    "7000-6000\n"
    "6000 unplaced\n"  // a repeat of the record before
    "\n"
    "9000 marked\n"
    "5000-7000 unplaced marked\n";

TEST(ConvertList, RunsAnEntryItHasNeverSeen) {
  struct Case {
    const char* name;
    TableFill fill;
    int workers;
    bool forks;  // the decoder makes one for each worker
  } cases[] = {
      {"here, on this thread", TableFill::kHere, 0, true},
      {"here, three workers", TableFill::kHere, 3, true},
      {"here, no decoder of its own for the workers", TableFill::kHere, 3, false},
      {"written ahead, two workers", TableFill::kWriteAhead, 2, true},
      {"in the background, three workers", TableFill::kBackground, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramTraits program = FakeProgram(c.fill);
    const ListEntry entry{&program, "\\In\\made.txt", OpenPlainList, "\\In\\unplaced.txt"};
    testing::MemEnv env;
    env.WriteFile(env.Sub("work/In/made.txt"), kList);
    env.WriteFile(env.Sub("work/In/unplaced.txt"), "old report\n");
    env.WriteFile(env.Sub("Data/keep"), "");
    FrqTable table;
    // ConvertList has to empty the table first: a 1 kHz record left in would make the count below
    // 5 and come first in the order.
    testing::InsertSorted(table, Made(1), CompareRecordsSkedwise);  // from before
    testing::RecordingView view;
    Seen seen;
    DatabaseWriter writer(program, {}, RunTime{1, "x"}, env.root(), env, env);
    // The fields are filled by position, so a change in their order in ConvertContext has to be
    // followed here. env serves twice, for the files and as the starter of the threads.
    ConvertContext ctx{env, env.root(), env.Sub("work"), table, view, {}, &seen, c.workers, env, &writer};
    const FakeDecoder decoder(c.forks);
    const ListCounts n = ConvertList(entry, decoder, ctx);

    EXPECT_EQ(n.readError, "");
    EXPECT_EQ(n.linesRead, 6);
    EXPECT_EQ(n.dataLines, 4);
    EXPECT_EQ(n.recordsHandedIn, 6);
    EXPECT_EQ(n.marked[3], 2);
    // Counts the records handed in, not those taken: 1 from "9000 marked" and 2 from "5000-7000",
    // although its 7000 is refused.
    EXPECT_EQ(n.markedRecords[3], 3);  // the records of the two marked lines
    EXPECT_EQ(n.marked[0], 0);
    EXPECT_EQ(n.reportLines, 2);
    EXPECT_TRUE(n.reportCreated);
    // What is reported hangs on the decoder's flag alone, so "6000 unplaced" is in the report even
    // though its only record is a repeat.
    EXPECT_EQ(env.ReadFile(env.Sub("work/In/unplaced.txt")), "6000 unplaced\n5000-7000 unplaced marked\n");
    // 5000, 6000, 7000, 9000: the second 6000 and 7000 are refused.
    ASSERT_EQ(table.Count(), 4);
    const uint32_t khz[] = {5000, 6000, 7000, 9000};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table[i].frequencyHz.get(), khz[i] * 1000u);
    EXPECT_EQ(table.Stored(), 6u);
    // A table filled in the background cannot tell at once what it took, so the lines keep the
    // decoder's fate and full record count. The flags told afterwards follow list order: the third
    // (the second 6000) and the sixth (the second 7000) are false.
    if (c.fill == TableFill::kBackground) {
      EXPECT_EQ(n.recordsTaken, 0);  // known only from the table
      EXPECT_EQ(seen.lines, (std::vector<std::string>{"1 header or comment line 0 later", "2 gave records 2 later",
                                                      "3 gave records, site unplaced 1 later", "4 blank line 0 later",
                                                      "5 gave records 1 later", "6 gave records, site unplaced 2 later"}));
      // Told once the table is complete which records it took.
      EXPECT_EQ(seen.kept, (std::vector<std::vector<bool>>{{true, true, false, true, true, false}}));
    } else {
      EXPECT_EQ(n.recordsTaken, 4);
      EXPECT_EQ(seen.lines, (std::vector<std::string>{"1 header or comment line 0", "2 gave records 2",
                                                      "3 repeat of an earlier record 0", "4 blank line 0", "5 gave records 1",
                                                      "6 gave records, site unplaced 1"}));
      EXPECT_TRUE(seen.kept.empty());
    }
    EXPECT_EQ(view.progress.front(), 100);
    EXPECT_EQ(view.progress.back(), 200);
    EXPECT_TRUE(writer.Finish(table).ok);
  }
}

// A report of several megabytes holds every reported line in list order, the
// last one given its line feed; a write that fails on its way keeps the
// report before.
TEST(ConvertList, ALongReportKeepsEveryLine) {
  const ProgramTraits program = FakeProgram(TableFill::kHere);
  const ListEntry entry{&program, "\\In\\made.txt", OpenPlainList, "\\In\\unplaced.txt"};
  std::string list, expected;
  constexpr int kLines = 15000;  // about 3 MB reported
  for (int i = 0; i < kLines; ++i) {
    // The frequencies are distinct and six digits long, so there are no repeats. The longest
    // reported line has 6 + 10 + 238 = 254 characters, just what one piece holds; a longer one
    // would be cut, and its rest decoded as a data line that is not reported.
    const std::string line = std::to_string(100000 + i) + (i % 3 == 2 ? " placed " : " unplaced ") +
                             std::string(static_cast<size_t>(150 + i % 90), static_cast<char>('a' + i % 26));
    list += line + (i + 1 < kLines ? "\n" : "");
    if (i % 3 != 2) expected += line + "\n";
  }
  for (int failAt : {0, 1, 2}) {
    SCOPED_TRACE(failAt);
    testing::MemEnv env;
    env.WriteFile(env.Sub("work/In/made.txt"), list);
    env.WriteFile(env.Sub("work/In/unplaced.txt"), "old report\n");
    testing::FaultEnv faulty(env);
    // The report is written in pieces, one for each batch with reported lines, so failing the
    // second write stops it after a part has already been written.
    if (failAt > 0) faulty.FailNth(failAt, testing::Op::kWrite);
    FrqTable table;
    testing::RecordingView view;
    ConvertContext ctx{faulty, env.root(), env.Sub("work"), table, view, {}, nullptr, 3, env};
    const ListCounts n = ConvertList(entry, FakeDecoder(true), ctx);
    // A report that cannot be written is only a warning: the conversion goes on to its end, and
    // the lines meant for the report are still counted.
    EXPECT_EQ(n.readError, "");
    EXPECT_EQ(n.reportLines, kLines - kLines / 3);
    EXPECT_EQ(n.reportCreated, failAt == 0);
    EXPECT_TRUE(env.ReadFile(env.Sub("work/In/unplaced.txt")) == (failAt == 0 ? expected : "old report\n"));
  }
}

// A list in frequency order has its records let go of once they are written
// ahead; one that turns out not to be, after some were, is converted again
// with the whole table kept. Either way the database, the report, the counts
// and the lines' fates are those of a conversion that keeps every record.
TEST(ConvertList, RecordsWrittenAheadAreLetGoOf) {
  const ProgramTraits ahead = FakeProgram(TableFill::kWriteAhead);
  const ProgramTraits here = FakeProgram(TableFill::kHere);
  struct Outcome {
    ListCounts counts;
    std::vector<std::string> lines;
    std::string database, report;
    bool released = false;
    int forgotten = 0;
  };
  auto convert = [](const ProgramTraits& program, const std::string& list, bool threads) {
    const ListEntry entry{&program, "\\In\\made.txt", OpenPlainList, "\\In\\unplaced.txt"};
    testing::MemEnv env;
    env.WriteFile(env.Sub("work/In/made.txt"), list);
    env.WriteFile(env.Sub("Data/keep"), "");
    NoThreads none;
    // The cast gives both branches a common type; MemEnv and NoThreads have none that the
    // conditional operator would find by itself.
    ThreadStarter& starter = threads ? static_cast<ThreadStarter&>(env) : none;
    FrqTable table;
    testing::RecordingView view;
    Seen seen;
    // Every writer gets the same run time, so that the databases can be compared byte for byte.
    DatabaseWriter writer(program, {}, RunTime{1, "x"}, env.root(), env, starter);
    ConvertContext ctx{env, env.root(), env.Sub("work"), table, view, {}, &seen, 2, starter, &writer};
    Outcome out;
    out.counts = ConvertList(entry, FakeDecoder(true), ctx);
    out.released = table.Released();
    const WriteOutcome w = writer.Finish(table);
    EXPECT_TRUE(w.ok) << w.error;
    out.database = env.ReadFile(w.path);
    out.report = env.ReadFile(env.Sub("work/In/unplaced.txt"));
    out.lines = seen.lines;
    out.forgotten = seen.forgotten;
    return out;
  };
  struct Case {
    const char* name;
    int lateAt;  // the line after which a frequency below all others comes (-1: none)
  } cases[] = {
      {"in frequency order", -1},
      {"a low frequency after many records were let go of", 30000},
  };
  for (const Case& c : cases) {
    std::string list = "# in order\n";
    for (int i = 0; i < 40000; ++i) {
      // Each frequency comes three times in a row, so the list is in order and still full of
      // repeats: 40000 lines give 13334 distinct frequencies, 100000 to 113333.
      list += std::to_string(100000 + i / 3) + (i % 7 == 0 ? " unplaced" : "") + "\n";
      if (i == c.lateAt) list += "50000 unplaced\n";
    }
    const Outcome expected = convert(here, list, false);
    for (bool threads : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", threads " << threads);
      const Outcome got = convert(ahead, list, threads);
      EXPECT_TRUE(got.database == expected.database) << "the databases differ";
      EXPECT_TRUE(got.report == expected.report) << "the reports differ";
      EXPECT_EQ(got.lines, expected.lines);
      EXPECT_EQ(got.counts.linesRead, expected.counts.linesRead);
      EXPECT_EQ(got.counts.recordsTaken, expected.counts.recordsTaken);
      EXPECT_EQ(got.counts.reportLines, expected.counts.reportLines);
      if (threads) continue;  // whether the writer's thread came first is up to the threads
      // Without threads the writer copies each record as it is handed on.
      EXPECT_EQ(got.released, c.lateAt < 0);
      // One restart is the most there can be, as the second pass lets go of nothing and so can
      // lose nothing.
      EXPECT_EQ(got.forgotten, c.lateAt < 0 ? 0 : 1);
    }
  }
}

TEST(ConvertList, AListThatCannotBeReadLeavesTheReport) {
  const ProgramTraits program = FakeProgram(TableFill::kHere);
  const ListEntry entry{&program, "\\In\\made.txt", OpenPlainList, "\\In\\unplaced.txt"};
  struct Case {
    const char* name;
    const char* list;  // nullptr: none
  } cases[] = {
      {"no list", nullptr},
      {"lines that end in CR alone", "7000\r6000\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::MemEnv env;
    if (c.list != nullptr) env.WriteFile(env.Sub("work/In/made.txt"), c.list);
    env.WriteFile(env.Sub("work/In/unplaced.txt"), "old report\n");
    FrqTable table;
    testing::RecordingView view;
    ConvertContext ctx{env, env.root(), env.Sub("work"), table, view, {}, nullptr, 2, env};
    const ListCounts n = ConvertList(entry, FakeDecoder(true), ctx);
    // A missing list returns before the progress is first set. The CR list is read through as one
    // line, from which the decoder makes a 7000 record; that data line is what gets it refused.
    if (c.list == nullptr) {
      EXPECT_EQ(n.readError, "cannot open " + env.Sub("work/In/made.txt") + ": No such file or directory");
      EXPECT_TRUE(view.progress.empty());
    } else {
      EXPECT_EQ(n.readError, CarriageReturnsOnlyError(env.Sub("work/In/made.txt")));
    }
    // The new report file is created in both cases but never committed, so the old one stays in
    // place.
    EXPECT_FALSE(n.reportCreated);
    EXPECT_EQ(env.ReadFile(env.Sub("work/In/unplaced.txt")), "old report\n");
  }
}

}  // namespace
}  // namespace zw
