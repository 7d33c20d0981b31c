/*
 * Compares whole summaries with their exact text, so that a change in order, wording, plural or
 * alignment shows. One result has nearly everything set, the other an empty tally.
 */
#include "shell/summary.h"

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
  r.missingLocationsPath = "/inst/Data/Skedwise/InputList/YSKEMissingLocations.txt";
  r.missingLocations = 2;
  // Nine records, two unplaced lines and one header make 12 lines, so the counts are padded to two
  // places.
  for (int i = 0; i < 9; ++i) r.lines.Note({i + 1, LineFate::kRecord, "", 1});
  r.lines.Note({10, LineFate::kUnplaced, "", 1});
  r.lines.Note({11, LineFate::kUnplaced, "", 1});
  // The only line without a record, which the line report's count must give as 12 - 9 - 2 = 1, in
  // the singular.
  r.lines.Note({12, LineFate::kHeader, "", 0});
  EXPECT_EQ(FormatSummary(kSkedwiseTraits, r, "out.csv"),
            "skedwise: 12 records written to /inst/Data/FrqData0C.bin\n"
            "  12 lines read from /inst/Data/Skedwise/InputList/YSKElist.txt (downloaded):\n"
            "     9 gave records\n"
            "     2 gave records for a site not found in the city list\n"
            "     1 header or comment line\n"
            "  2 lines whose site was not found in the city list, listed in "
            "/inst/Data/Skedwise/InputList/YSKEMissingLocations.txt\n"
            "  1 line without a record listed in out.csv\n"
            "  list address http://lists.example/bib26.txt saved in /inst/Skedwise.ini\n");
}

// No line is noted, so the list's line has no colon and no fates follow, yet the extra count is
// printed at 0.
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
