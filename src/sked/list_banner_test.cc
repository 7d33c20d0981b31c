/*
 * Runs ReadListBanner over a table of list starts and compares the season, the date line and the
 * day numbering with what each should give. The cases cover both where a value is found and where
 * the reading has to stop before one.
 */
#include "sked/list_banner.h"

#include <gtest/gtest.h>

#include "sked/test_lines.h"

namespace zw {
namespace {

TEST(ListBanner, SeasonDateLineAndDayOneFromTheFirstLines) {
  // The station line carries a code of its own, B11, so reading past the banner would show up as a
  // wrong season.
  const std::string station = testing::TypicalLine().Id("DW B11").str();
  struct Case {
    const char* name;
    std::string head;
    const char* season;  // "" for none
    const char* dateLine;
    DayOne dayOne;
  };
  // In the third case X stands before B12, b12 is in lower case, A1 has one digit and A123 has a
  // third, yet the numbering on the next line still counts. The last case shows that empty lines
  // use up the line limit too.
  const Case cases[] = {
      {"today's banner",
       "A26 Shortwave Frequecy List  September 22 2026,  0400 UTC   Day 1 = Monday\r\nFRE   STATION\r\n" + station,
       "A26", "A26 Shortwave Frequecy List  September 22 2026,  0400 UTC   Day 1 = Monday", DayOne::kMonday},
      {"a title, then the numbering on a line of its own, after a byte order mark",
       "\xEF\xBB\xBF  YSKE   Schedule   B12   (28 October 2012)  \r\nAll times UTC.  Days: 1 = Sunday.\r\n",
       "B12", "YSKE   Schedule   B12   (28 October 2012)", DayOne::kSunday},
      {"a code inside a word, or in lower case, is none",
       "XB12 list b12 A1 A123\nday1=mo\n", "", "", DayOne::kMonday},
      {"the lines end at the first station line", station + "\r\nB13 list  Day 1 = Monday\r\n", "", "",
       DayOne::kNotSaid},
      {"and at a JSON list's rows", "[{\"remarks\":\"B12\"}]\n", "", "", DayOne::kNotSaid},
      {"and at a comma-separated row", "frequency,station,remarks\n9730,VOV,B12\n", "", "", DayOne::kNotSaid},
      {"at most the first lines", std::string(kBannerLines, '\n') + "B12 Day 1 = Monday\n", "", "",
       DayOne::kNotSaid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ListBanner b = ReadListBanner(c.head);
    // A missing season is compared as "", so one string check serves both outcomes.
    EXPECT_EQ(b.season ? *SeasonCodeText(*b.season, false) : "", c.season);
    EXPECT_EQ(b.dateLine, c.dateLine);
    EXPECT_EQ(b.dayOne, c.dayOne);
  }
}

}  // namespace
}  // namespace zw
