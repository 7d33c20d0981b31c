/*
 * Tests the season arithmetic from single dates up to the message and the rewritten address. The
 * tables sit on the borders: the second before and after midnight, the days around the last
 * Sundays of March and October, and the ends of the two-digit years. Two Text helpers turn dates
 * and seasons into short strings, so a failed case prints something readable.
 */
#include "sked/season.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zw {
namespace {

// Without leading zeros, so the tables write "2013-3-30".
std::string Text(CivilDate d) { return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day); }
// Shows the full year, which keeps 1999 and 2099 apart where a two-digit code could not.
std::string Text(Season s) {
  char buf[16];
  std::snprintf(buf, sizeof(buf), "%c%d", s.letter, s.year);
  return buf;
}

TEST(Season, UtcDateOfSecondsSince1970) {
  // The pairs 951868799 and 951868800, and 1364687999 and 1364688000, are a day's last second and
  // the next day's first. The value -1 needs division that rounds down.
  struct Case {
    int64_t seconds;
    const char* date;
  } cases[] = {
      {0, "1970-1-1"},          {-1, "1969-12-31"},       {1386267889, "2013-12-5"},
      {951782400, "2000-2-29"}, {951868799, "2000-2-29"}, {951868800, "2000-3-1"},
      {1364687999, "2013-3-30"}, {1364688000, "2013-3-31"}, {4102444800, "2100-1-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(UtcDate(c.seconds)), c.date) << c.seconds;
}

TEST(Season, LastSundayOfAMonth) {
  // December is here because its following month lies in the next year. February 2000 has the
  // 29th, a Tuesday, as its last day, which leads back to the 27th.
  struct Case {
    int year, month;
    const char* date;
  } cases[] = {
      {2012, 10, "2012-10-28"}, {2013, 3, "2013-3-31"},   // the month's last day is a Sunday
      {2021, 10, "2021-10-31"}, {2015, 3, "2015-3-29"},   {2026, 10, "2026-10-25"},
      {2027, 3, "2027-3-28"},   {2026, 12, "2026-12-27"},  // across the year's end
      {2000, 2, "2000-2-27"},   {2100, 3, "2100-3-28"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(LastSunday(c.year, c.month)), c.date) << c.year << "-" << c.month;
}

TEST(Season, SeasonOfADateAroundTheLastSundays) {
  // 1 January 2000 falls in B1999, a season that SeasonOn can return but that has no two-digit
  // code.
  struct Case {
    CivilDate date;
    const char* season;
  } cases[] = {
      {{2012, 10, 27}, "A2012"}, {{2012, 10, 28}, "B2012"},  // last Sunday of October
      {{2012, 12, 31}, "B2012"}, {{2013, 1, 1}, "B2012"},    // B runs over the year's end
      {{2013, 3, 30}, "B2012"},  {{2013, 3, 31}, "A2013"},   // last Sunday of March
      {{2013, 10, 26}, "A2013"}, {{2013, 10, 27}, "B2013"},
      {{2026, 12, 22}, "B2026"}, {{2027, 3, 27}, "B2026"},  {{2027, 3, 28}, "A2027"},
      {{2000, 1, 1}, "B1999"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(SeasonOn(c.date)), c.season) << Text(c.date);
}

TEST(Season, FirstAndLastDays) {
  // B2099 has a code although its last day lies in 2100, since the code goes by the year the
  // season begins in.
  struct Case {
    Season season;
    const char* first;
    const char* last;
  } cases[] = {
      {{'B', 2012}, "2012-10-28", "2013-3-30"},
      {{'A', 2013}, "2013-3-31", "2013-10-26"},
      {{'B', 2026}, "2026-10-25", "2027-3-27"},
      {{'B', 2099}, "2099-10-25", "2100-3-27"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(FirstDay(c.season)), c.first) << Text(c.season);
    EXPECT_EQ(Text(LastDay(c.season)), c.last) << Text(c.season);
    // Both ends lie in the season itself (the days beyond are in the table above).
    EXPECT_EQ(SeasonOn(FirstDay(c.season)), c.season);
    // Fails if LastDay reaches into the following season or SeasonOn changes over on another day.
    EXPECT_EQ(SeasonOn(LastDay(c.season)), c.season);
  }
}

TEST(Season, CodesThatNameASeasonAndCodesThatDoNot) {
  // Byte 0xC1 would become 'A' under the mask that DeriveSeasonCodes applies; SeasonFromCode folds
  // just 'a' and 'b', so it is refused. Codes of two or four characters are refused for their
  // length.
  struct Case {
    const char* code;
    const char* season;  // empty: not a season
  } cases[] = {
      {"B12", "B2012"}, {"b12", "B2012"}, {"A13", "A2013"}, {"a13", "A2013"}, {"a00", "A2000"},
      {"B99", "B2099"}, {"C12", ""},      {"c12", ""},      {"B1x", ""},      {"12B", ""},
      {"/12", ""},      {"\x0F" "12", ""}, {"", ""},        {"B1", ""},       {"B123", ""},
      {" B1", ""},      {"BB1", ""},      {"\xC1" "12", ""},
  };
  for (const Case& c : cases) {
    std::optional<Season> s = SeasonFromCode(c.code);
    // A missing season becomes the empty string, which no real season gives.
    EXPECT_EQ(s ? Text(*s) : "", c.season) << c.code;
  }
}

TEST(Season, CodeTextInBothCasesWithinTheCentury) {
  EXPECT_EQ(SeasonCodeText({'B', 2012}, false), "B12");
  EXPECT_EQ(SeasonCodeText({'B', 2012}, true), "b12");
  EXPECT_EQ(SeasonCodeText({'A', 2005}, true), "a05");
  EXPECT_EQ(SeasonCodeText({'A', 2099}, false), "A99");
  // 1999 and 2100 lie just outside the years that two digits can stand for.
  EXPECT_EQ(SeasonCodeText({'B', 1999}, false), std::nullopt);
  EXPECT_EQ(SeasonCodeText({'A', 2100}, false), std::nullopt);
  EXPECT_EQ(DateText({2013, 3, 30}), "30.Mar.2013");
}

TEST(Season, ListSeasonEndsAfterItsLastDay) {
  // One second more is 31 March, the first day of A13, so the first two cases differ in that
  // second alone.
  const int64_t lastSecondOfB12 = 1364687999;  // 2013-03-30 23:59:59 UTC
  // The other time, 1386267889, is 5 December 2013, in season B13. The addresses that name no
  // season have "ist" where the code would stand, or fewer than 7 characters.
  struct Case {
    const char* address;
    int64_t now;
    bool named, ended;
    const char* text;
  } cases[] = {
      {"http://www.yske.example/ndxc/is/bib12.txt", lastSecondOfB12, true, false, ""},
      {"http://www.yske.example/ndxc/is/bib12.txt", lastSecondOfB12 + 1, true, true,
       "list season B12 ended on 30.Mar.2013; the current season is A13"},
      {"HTTP://LISTS.EXAMPLE/BIB12.TXT", 1386267889, true, true,
       "list season B12 ended on 30.Mar.2013; the current season is B13"},
      {"http://lists.example/a13.txt", 1386267889, true, true,
       "list season A13 ended on 26.Oct.2013; the current season is B13"},
      // A season still to come, or the current one: no word.
      {"http://lists.example/b30.txt", 1386267889, true, false, ""},
      {"http://lists.example/b13.txt", 1386267889, true, false, ""},
      // An address that names no season.
      {"https://www.mwlist.org/get_zandor_userlist.php", 1386267889, false, false, ""},
      {"a.txt", 1386267889, false, false, ""},
  };
  for (const Case& c : cases) {
    ListSeason s = CheckListSeason(c.address, c.now);
    EXPECT_EQ(s.named, c.named) << c.address;
    EXPECT_EQ(s.ended, c.ended) << c.address;
    EXPECT_EQ(SeasonEndedText(s), c.text) << c.address;
  }
}

TEST(Season, CurrentCodeGoesIntoTheAddressInItsLetterCase) {
  // The case of the old letter carries over even when the letter changes: "BIB12.TXT" becomes
  // "BIA27.TXT" and "a13.txt" becomes "b26.txt". The refusals are an address without a code, a
  // season before 2000, and "b12" alone, which is too short to have four characters after the
  // code.
  struct Case {
    const char* address;
    Season season;
    const char* result;  // empty: refused
  } cases[] = {
      {"http://www.yske.example/ndxc/is/bib12.txt", {'B', 2026}, "http://www.yske.example/ndxc/is/bib26.txt"},
      {"http://lists.example/BIB12.TXT", {'A', 2027}, "http://lists.example/BIA27.TXT"},
      {"http://lists.example/a13.txt", {'B', 2026}, "http://lists.example/b26.txt"},
      {"http://lists.example/B09.txt", {'A', 2010}, "http://lists.example/A10.txt"},
      {"http://lists.example/list.txt", {'B', 2026}, ""},
      {"http://lists.example/b12.txt", {'B', 1999}, ""},
      {"b12", {'B', 2026}, ""},
  };
  for (const Case& c : cases) {
    std::optional<std::string> r = WithSeasonCode(c.address, c.season);
    // A refusal reads as the empty string, which an accepted address cannot give, as it keeps its
    // length.
    EXPECT_EQ(r.value_or(""), c.result) << c.address;
  }
}

}  // namespace
}  // namespace zw
