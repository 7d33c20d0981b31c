/*
 * Checks the wording and layout of FormatSummary on results filled in by hand, so no run or file
 * is needed. Two tests compare the whole text, which also fixes the order of its parts and their
 * spacing; the one on missing locations looks for a single line within it. Any change to a label
 * or an indent in the summary has to be made here too.
 */
#include "shell/summary.h"
#include "sked/skedwise.h"
#include "mwlist/towerwise.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

TEST(Summary, NamesEveryFileAndCountsEveryLine) {
  RunResult r;
  r.databasePath = "/inst/Data/FrqData0C.bin";
  r.recordsWritten = 12;
  r.settingsPath = "/inst/Skedwise.ini";
  r.listAddress = "http://lists.example/bib26.txt";
  r.listPath = "/inst/Data/Skedwise/InputList/YSKElist.txt";
  r.listDownloaded = true;
  r.listNotes.push_back("list season B26; days read as Day 1 = Sunday");
  r.counts.push_back({"records without a position", 3});
  r.filesNotes.push_back(MissingLocationsNote(2, 0, "/inst/Data/Skedwise/InputList/YSKEMissingLocations.txt"));
  // Nine lines, with the two unplaced ones and the header below, make the 12 read. Since 12 has
  // two digits, the single-digit fate counts are padded to width 2 in the expected text.
  for (int i = 0; i < 9; ++i) r.lines.Note({i + 1, LineFate::kRecord, "", 1});
  r.lines.Note({10, LineFate::kUnplaced, "", 1});
  r.lines.Note({11, LineFate::kUnplaced, "", 1});
  r.lines.Note({12, LineFate::kHeader, "", 0});
  // The report path adds the line on lines without a record: 12 - 9 - 2 leaves 1, the header,
  // hence the singular "line".
  EXPECT_EQ(FormatSummary(kSkedwiseTraits, r, "out.csv"),
            "skedwise: 12 records written to /inst/Data/FrqData0C.bin\n"
            "  12 lines read from /inst/Data/Skedwise/InputList/YSKElist.txt (downloaded):\n"
            "     9 gave records\n"
            "     2 gave records for a site not found in the city list\n"
            "     1 header or comment line\n"
            "  list season B26; days read as Day 1 = Sunday\n"
            "  3 records without a position\n"
            "  2 lines whose site was not found in the city list, listed in "
            "/inst/Data/Skedwise/InputList/YSKEMissingLocations.txt\n"
            "  1 line without a record listed in out.csv\n"
            "  list address http://lists.example/bib26.txt saved in /inst/Skedwise.ini\n");
}

// The missing-locations report holds the unplaced lines that the list
// repeats as well; the summary says how many of its lines they are.
TEST(Summary, MissingLocationsCountTheRepeatsTheReportHolds) {
  // The summary's line as the run puts it there once the report is in place.
  const auto summaryOf = [](const RunResult& r) {
    // A copy, so that the note is added to this summary only and the caller's result stays as it
    // was.
    RunResult withReport = r;
    // The 2 stands for the unplaced lines that every case notes; reported repeats come on top, so
    // one repeat gives 3 lines, 1 of them a repeat.
    withReport.filesNotes.push_back(MissingLocationsNote(2 + r.lines.ReportedRepeats(), r.lines.ReportedRepeats(),
                                                         "/r.txt"));
    return FormatSummary(kSkedwiseTraits, withReport, "");
  };
  struct Case {
    int repeats;
    const char* said;
  } cases[] = {
      {0, "  2 lines whose site was not found in the city list, listed in /r.txt\n"},
      {1, "  3 lines whose site was not found in the city list (1 of them a repeat of an earlier record), "
          "listed in /r.txt\n"},
      {2, "  4 lines whose site was not found in the city list (2 of them repeats of an earlier record), "
          "listed in /r.txt\n"},
  };
  for (const Case& c : cases) {
    RunResult r;
    r.lines.Note({1, LineFate::kUnplaced, "", 1});
    r.lines.Note({2, LineFate::kUnplaced, "", 1});
    for (int i = 0; i < c.repeats; ++i) {
      LineOutcome repeat{3 + i, LineFate::kRepeat, "", 0};
      repeat.reported = true;
      r.lines.Note(repeat);
    }
    r.lines.Note({9, LineFate::kRepeat, "", 0});  // a placed line's repeat is not in the report
    // Only one line of the summary matters here, so it is searched for rather than compared with
    // the whole text.
    const std::string summary = summaryOf(r);
    EXPECT_NE(summary.find(c.said), std::string::npos) << summary;
  }
}

// The list path is set but no line is noted: the "lines read" line then ends without a colon and
// no fate is listed, not even "gave records". The count of 0 from r.counts is still printed.
TEST(Summary, WithoutAListOnlyTheDatabase) {
  RunResult r;
  r.databasePath = "/inst/Data/FrqData0D.bin";
  r.listPath = "/inst/Data/Skedwise/InputList/MWList.txt";
  r.counts.push_back({"records named after a nearby city", 0});
  EXPECT_EQ(FormatSummary(kTowerwiseTraits, r, ""),
            "towerwise: 0 records written to /inst/Data/FrqData0D.bin\n"
            "  0 lines read from /inst/Data/Skedwise/InputList/MWList.txt\n"
            "  0 records named after a nearby city\n");
}

}  // namespace
}  // namespace zw
