/*
 * Checks the fate rules at their edges: frequency columns that are blank, hold text or hold an
 * unusable number, lines split over several buffers, and records refused only after the whole list
 * was read. The tests feed small hand-made tables or sequences and compare the numbers, fates and
 * counts that come out. The tally tests also check that texts are kept only when asked for and
 * come back in reading order.
 */
#include "app/line_fate.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text_lines.h"

namespace zw {
namespace {

TEST(LineFate, LinesWithoutAFrequency) {
  struct Case {
    const char* text;
    LineFate fate;
  } cases[] = {
      {"", LineFate::kBlank},
      {"   \t \r", LineFate::kBlank},
      {"YSKE   Shortwave Broadcast Schedule", LineFate::kHeader},
      {"----- -----------", LineFate::kHeader},
      {"kHz   Broadcaster", LineFate::kHeader},
      {"+abc", LineFate::kHeader},
      {"  All times UTC.", LineFate::kHeader},  // text inside the frequency columns
      {"      DEUTSCHE WELLE   1200-1400", LineFate::kNoFrequency},
      {"     6005 beyond the columns", LineFate::kNoFrequency},
      {"   50 Radio", LineFate::kFrequencyOutOfRange},
      {"    0", LineFate::kFrequencyOutOfRange},
      {"-6005 Radio", LineFate::kFrequencyOutOfRange},
      {"00099 Radio", LineFate::kFrequencyOutOfRange},
  };
  // With width 5, "   50 Radio" is cut to "   50" and its digit makes it out of range, while "
  // 6005 beyond the columns" is cut to five blanks and so has no frequency.
  for (const Case& c : cases) EXPECT_EQ(NoFrequencyFate(c.text, 5, false), c.fate) << c.text;
  // A further piece of a long line is that, whatever it holds.
  EXPECT_EQ(NoFrequencyFate("YSKE", 5, true), LineFate::kLongLineRest);
  // An empty further piece shows that the test for rest comes before the one for blank lines.
  EXPECT_EQ(NoFrequencyFate("", 5, true), LineFate::kLongLineRest);
  // The columns are the program's own: seven for the medium-wave list.
  EXPECT_EQ(NoFrequencyFate("     6005", 7, false), LineFate::kFrequencyOutOfRange);
}

TEST(LineFate, PiecesOfALongLineShareItsNumber) {
  const size_t full = kLineBufferSize - 1;
  const std::string long1(full, 'x');
  // As long as long1, so only the last character decides whether the line goes on.
  const std::string endsAtFull = std::string(full - 1, 'y') + "\n";
  struct Piece {
    size_t chars;
    std::string text;
    int64_t number;
    bool rest;
  } pieces[] = {
      {4, "abc\n", 1, false},
      {full, long1, 2, false},  // no line feed: the line goes on
      {full, long1, 2, true},
      {3, "zz\n", 2, true},
      {full, endsAtFull, 3, false},  // the line feed is the piece's last character
      {1, "\n", 4, false},
      {full, "ab", 5, false},  // a NUL hides the end: the line counts as going on
      {5, "cdef\n", 5, true},
      {3, "end", 6, false},  // the file's last line, without a line feed
  };
  // One counter runs through all the pieces: the expected numbers and rest flags depend on the
  // pieces before them, so the rows cannot be reordered.
  LineNumbering n;
  for (const Piece& p : pieces) {
    n.Next(p.chars, p.text);
    EXPECT_EQ(n.number(), p.number) << p.text.substr(0, 8);
    EXPECT_EQ(n.rest(), p.rest) << p.text.substr(0, 8);
  }
}

TEST(LineFate, TallyCountsEveryLineAndKeepsThoseWithoutRecords) {
  LineTally tally(true);
  tally.Note({1, LineFate::kHeader, "kHz Broadcaster", 0});
  tally.Note({2, LineFate::kRecord, "6005 ...", 2});
  tally.Note({3, LineFate::kUnplaced, "7310 ...", 1});
  tally.Note({4, LineFate::kBlank, "", 0});
  tally.Note({5, LineFate::kRepeat, "6005 ...", 0});
  LineOutcome reportedRepeat{6, LineFate::kRepeat, "7310 ...", 0};
  reportedRepeat.reported = true;  // a repeat of line 3, in the report as well
  tally.Note(reportedRepeat);
  EXPECT_EQ(tally.Lines(), 6);
  EXPECT_EQ(tally.ReportedRepeats(), 1);
  EXPECT_EQ(tally.Count(LineFate::kRecord), 1);
  EXPECT_EQ(tally.Count(LineFate::kUnplaced), 1);
  EXPECT_EQ(tally.Count(LineFate::kRepeat), 2);
  EXPECT_EQ(tally.Count(LineFate::kInPool), 0);
  std::vector<NoRecordLine> lines = tally.NoRecordLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].number, 1);
  EXPECT_EQ(lines[0].text, "kHz Broadcaster");
  EXPECT_EQ(lines[1].fate, LineFate::kBlank);
  EXPECT_EQ(lines[2].number, 5);

  LineTally countsOnly;
  countsOnly.Note({1, LineFate::kHeader, "kHz Broadcaster", 0});
  EXPECT_EQ(countsOnly.Lines(), 1);
  EXPECT_TRUE(countsOnly.NoRecordLines().empty());
}

TEST(LineFate, LinesWhoseRecordsAllFailTheLaterRepeatTestBecomeRepeats) {
  // The counts must come out the same with and without texts; only the list of lines differs.
  for (bool keepText : {false, true}) {
    LineTally tally(keepText);
    LineOutcome o;
    o.repeatsLater = true;
    auto note = [&](int64_t number, LineFate fate, const char* text, int records) {
      o.number = number;
      o.fate = fate;
      o.text = text;
      o.records = records;
      tally.Note(o);
    };
    note(1, LineFate::kRecord, "across midnight", 2);  // records 0 and 1
    // repeatsLater is set here too, but a line without records takes up no entry of kept.
    note(2, LineFate::kHeader, "f header", 0);
    note(3, LineFate::kRecord, "kept", 1);             // record 2
    note(4, LineFate::kRecord, "repeat", 1);           // record 3
    note(5, LineFate::kRecord, "half kept", 2);        // records 4 and 5
    o.reported = true;
    note(6, LineFate::kUnplaced, "reported, kept", 1);    // record 6
    note(7, LineFate::kUnplaced, "reported, repeat", 1);  // record 7
    tally.RecordsKept({false, false, true, false, false, true, true, false});
    EXPECT_EQ(tally.Lines(), 7);
    EXPECT_EQ(tally.Count(LineFate::kRecord), 2);
    EXPECT_EQ(tally.Count(LineFate::kUnplaced), 1);
    EXPECT_EQ(tally.Count(LineFate::kRepeat), 3);
    EXPECT_EQ(tally.ReportedRepeats(), 1);
    std::vector<NoRecordLine> lines = tally.NoRecordLines();
    if (!keepText) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 4u);  // in the order read
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[0].fate, LineFate::kRepeat);
    EXPECT_EQ(lines[0].text, "across midnight");
    EXPECT_EQ(lines[1].number, 2);
    EXPECT_EQ(lines[2].number, 4);
    EXPECT_EQ(lines[2].text, "repeat");
    EXPECT_EQ(lines[3].number, 7);
  }
}

}  // namespace
}  // namespace zw
