// Whole Skedwise runs on lists whose own title names their season and day
// numbering: the warning of a season that has ended, whatever the address
// names; the days of a Monday-first list moved to Sunday-first; and what is
// kept of the list beside it.
#include "sked/list_banner_note.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/ini_file.h"
#include "frqdb/frq_record.h"
#include "shell/run_sequence.h"
#include "shell/summary.h"
#include "sked/test_lines.h"
#include "testing/mem_env.h"
#include "sked/skedwise.h"

namespace zw {
namespace {

constexpr uint32_t kRunTime = 0x52A0C4F1;  // 5 Dec 2013: season B13

struct BannerRun {
  testing::MemEnv env;
  RunResult result;
  std::string database;

  BannerRun(const std::string& list, const std::string& address) {
    const std::string ini = env.Sub("Skedwise.ini");
    env.WriteFile(env.Sub("Data/Skedwise/InputList/YSKElist.txt"), list);
    IniFile settings(env, ini);
    RunState run(kSkedwise);
    run.installDir = env.root();
    run.settingsPath = ini;
    run.time = RunTime{kRunTime, "05.Dec.2013"};
    PrepareRun(run, settings);
    NullRunView view;
    RunRequest request;
    request.url = address;
    SkedwiseRunOf(run).download = false;
    result = ExecuteRun(run, request, settings, view, env);
    database = env.ReadFile(env.Sub("Data/FrqData0C.bin"));
  }

  // The season warnings said (the others name the missing reference files).
  std::vector<std::string> SeasonWarnings() const {
    std::vector<std::string> out;
    for (const std::string& w : result.warnings)
      if (w.find("season") != std::string::npos) out.push_back(w);
    return out;
  }
};

std::string Station(std::string_view days) {
  return testing::TypicalLine().Days(days).str() + "\r\n";
}

TEST(ListBannerRun, EndedSeasonOfTheTitleIsWarnedOfWhateverTheAddressNames) {
  const std::string title = "YSKE   Shortwave Broadcast Schedule   B12   (28 October 2012 - 31 March 2013)";
  // The address names the current season, B13; the list's own title B12.
  BannerRun run(title + "\r\n" + Station("1234567"), "http://lists.example/sked/bib13.txt");
  ASSERT_EQ(run.result.exitCode, kExitDone) << run.result.error;
  EXPECT_EQ(run.SeasonWarnings(),
            std::vector<std::string>{"list season B12 ended on 30.Mar.2013; the current season is B13 (named by "
                                     "the list's own title: \"" + title + "\")"});
  const std::string summary = FormatSummary(kSkedwiseTraits, run.result, "");
  EXPECT_NE(summary.find("\n  list season B12 (ended on 30.Mar.2013); days read as Day 1 = Sunday (the list "
                         "does not say)\n"),
            std::string::npos)
      << summary;
  // Kept beside the list, for frqdb and the next run.
  IniFile facts(run.env, run.env.Sub("Data/Skedwise/InputList/YSKElist.ini"));
  EXPECT_EQ(facts.GetString("List", "Season", ""), "B12");
  EXPECT_EQ(facts.GetString("List", "DateLine", ""), title);
  EXPECT_EQ(facts.GetString("List", "DownloadedAt", "x"), "") << "the list was put in place";

  // An address that names the same past season has warned already: once is enough.
  BannerRun same(title + "\r\n" + Station("1234567"), "http://lists.example/sked/bib12.txt");
  EXPECT_TRUE(same.SeasonWarnings().empty());
  // A title of the current season: no warning.
  BannerRun current("B13 list\r\n" + Station("1234567"), "http://lists.example/sked/bib13.txt");
  EXPECT_TRUE(current.SeasonWarnings().empty());
  EXPECT_NE(FormatSummary(kSkedwiseTraits, current.result, "").find("\n  list season B13; "), std::string::npos);
}

// The days of a Monday-first list are moved to the Sunday-first numbering
// of the database as the list is read; a Sunday-first list's are not.
TEST(ListBannerRun, DaysOfAMondayFirstListAreMovedToSundayFirst) {
  const char* const kMonday = "A26 Shortwave Frequecy List  September 22 2026,  0400 UTC   Day 1 = Monday";
  const char* const kSunday = "A26 Shortwave Frequecy List  September 22 2026,  0400 UTC   Day 1 = Sunday";
  struct Case {
    const char* title;
    const char* days;   // the list's days column
    uint32_t daySet;    // the record's days, bit 6 day 1 (Sunday) ... bit 0 day 7 (Saturday)
    const char* said;   // in the summary
  };
  const Case cases[] = {
      {kMonday, "12345  ", 0b0111110, "days read as Day 1 = Monday, moved to Day 1 = Sunday"},  // Mo-Fr
      {kMonday, "     67", 0b1000001, "days read as Day 1 = Monday, moved to Day 1 = Sunday"},  // Sa, Su
      {kMonday, "1234567", 0b1111111, "days read as Day 1 = Monday, moved to Day 1 = Sunday"},
      {kSunday, " 23456 ", 0b0111110, "days read as Day 1 = Sunday\n"},
      {kSunday, "1     7", 0b1000001, "days read as Day 1 = Sunday\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " / " + c.days);
    BannerRun run(std::string(c.title) + "\r\n" + Station(c.days), "http://lists.example/sked/bia26.txt");
    ASSERT_EQ(run.result.exitCode, kExitDone) << run.result.error;
    ASSERT_EQ(run.database.size(), 2 * 348u);
    FrqRecord r;
    std::memcpy(&r, run.database.data() + 348, sizeof r);
    EXPECT_EQ(r.daySet(), c.daySet);
    EXPECT_NE(FormatSummary(kSkedwiseTraits, run.result, "").find(c.said), std::string::npos);
  }
}

}  // namespace
}  // namespace zw
