/*
 * Checks that a list with titled columns is turned into the fixed-column lines it means, and that
 * the titled form is picked by its header. LineCases pairs each titled line with the fixed-column
 * line expected for it; the first two tests set those lines under a header, convert the list
 * through Lines and compare the text. Input lines end in CR LF, the expected ones in LF alone and
 * without trailing blanks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sked/list_forms.h"
#include "sked/test_lines.h"

namespace zw {
namespace {

using testing::ScheduleLine;
using testing::TitledHeader;
using testing::TitledLine;

const std::string kBanner = "B26 Example Broadcast List   1 November 2026   Day 1 = Sunday";

// Expected fixed-column lines go through here before they are compared. The test for an empty line
// comes first because back() on an empty string is undefined.
std::string WithoutTrailingBlanks(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// A list of lines, each ending in CR LF.
std::string ListOf(const std::vector<std::string>& lines) {
  std::string list;
  for (const std::string& line : lines) list += line + "\r\n";
  return list;
}

std::string Lines(const std::string& list) {
  std::string lines, err;
  // EXPECT rather than ASSERT, since ASSERT needs a function that returns void. After a failure
  // the caller goes on with whatever lines holds.
  EXPECT_TRUE(kTitledColumnForm.toLines(list, &lines, &err)) << err;
  return lines;
}

struct LineCase {
  const char* name;
  TitledLine titled;
  ScheduleLine fixed;  // the fixed-column line it means
};

// The expected sides hold the rules of the conversion. The flag has no counterpart, 68.5 kHz
// becomes 68, and for all seven digits Days is left unset. Positions are rounded to the minute,
// longitude first: 335124S0582231W gives 05823W3351S, 31 seconds going up and 24 down. Long names
// are cut, the station at 30 characters, the site at 22, the short code at 15.
std::vector<LineCase> LineCases() {
  return {
      {"flag x, four-digit power against the language, ND, south and west, days with dots",
       TitledLine()
           .Khz("1485")
           .Flag('x')
           .Station("EXAMPLE RADIO ONE")
           .Times("0500-0700")
           .Days("1.3.5.7")
           .Language("Portuguese Brazilian")
           .Kw("1000")
           .Azimuth("ND")
           .Site("Santa Ana")
           .Adm("ARG")
           .Position("335124S0582231W")
           .Remarks("ERO b26"),
       ScheduleLine()
           .Khz("1485")
           .Station("EXAMPLE RADIO ONE")
           .Times("0500-0700")
           .Days("1 3 5 7")
           .Language("Portuguese Brazilian")
           .Kw("1000")
           .At(82, "ND")
           .Site("Santa Ana")
           .Country("ARG")
           .Coords("05823W3351S")
           .Id("ERO")},
      {"flag *, five digits, days with blanks, north and east, long names cut",
       TitledLine()
           .Khz("15720")
           .Flag('*')
           .Station("A BROADCASTER WITH A LONG NAME 32")
           .Times("2300-0100")
           .Days(" 23456 ")
           .Language("English")
           .Kw("250")
           .Azimuth("45")
           .Site("A transmitter site name")
           .Adm("SNG")
           .Position("012536N1034412E")
           .Remarks("SWS and a remark past fifteen A25X"),
       ScheduleLine()
           .Khz("15720")
           .Station("A BROADCASTER WITH A LONG NAME")
           .Times("2300-0100")
           .Days(" 23456")
           .Language("English")
           .Kw("250")
           .At(82, "45")
           .Site("A transmitter site nam")
           .Country("SNG")
           .Coords("10344E0126N")
           .Id("SWS and a remar")},
      {"the season a line was confirmed in is not part of its short code",
       TitledLine().Khz("9730").Station("EXAMPLE VOICE").Times("1900-1930").Remarks("EV A25"),
       ScheduleLine().Khz("9730").Station("EXAMPLE VOICE").Times("1900-1930").Id("EV")},
      {"decimal kHz, digits away from their own day, a power with a point, no position",
       TitledLine()
           .Khz("68.5")
           .Station("TIME SIGNAL")
           .Times("0000-2400")
           .Days("7123456")
           .Language("Morse")
           .Kw("0.5")
           .Azimuth("320")
           .Site("Somewhere")
           .Adm("I"),
       ScheduleLine()
           .Khz("68")
           .Station("TIME SIGNAL")
           .Times("0000-2400")
           .Language("Morse")
           .Kw("0.5")
           .At(82, "320")
           .Site("Somewhere")
           .Country("I")},
      {"a language that ends in the power's columns has no power",
       TitledLine().Khz("9610").Station("LONG LANGUAGE").Times("1200-1300").Language("Language running to col X"),
       ScheduleLine().Khz("9610").Station("LONG LANGUAGE").Times("1200-1300").Language("Language running to col")},
  };
}

// Each station line means the fixed-column line of its fields; the banner,
// the header, blank lines and comments go on as they stand.
TEST(TitledColumnForm, EachStationLineMeansTheFixedColumnLineOfItsFields) {
  // titled and want must grow in the same order, as the whole output is compared in one piece.
  std::vector<std::string> titled = {kBanner, TitledHeader(), ""};
  std::string want = kBanner + "\n" + TitledHeader() + "\n\n";
  for (const LineCase& c : LineCases()) {
    titled.push_back(c.titled.str());
    want += WithoutTrailingBlanks(c.fixed.str()) + "\n";
  }
  titled.push_back("--- end of list ---");
  want += "--- end of list ---\n";
  const std::string got = Lines(ListOf(titled));
  EXPECT_EQ(got, want);
  // Case by case, for a readable failure.
  for (const LineCase& c : LineCases())
    EXPECT_EQ(Lines(ListOf({TitledHeader(), c.titled.str()})), TitledHeader() + "\n" +
                                                                     WithoutTrailingBlanks(c.fixed.str()) + "\n")
        << c.name;
}

// The columns are found from the titles: a header and lines whose columns
// from the time on stand one further right are read all the same.
TEST(TitledColumnForm, ColumnsFollowTheirTitles) {
  // Puts one blank at index 37, which moves everything from there on one column right. Shorter
  // lines are filled to 38 characters first, since insert() throws when the index is past the end.
  auto shifted = [](std::string line) {
    if (line.size() < 38) line.resize(38, ' ');
    return line.insert(37, " ");
  };
  std::vector<std::string> titled = {shifted(TitledHeader())};
  std::string want;
  for (const LineCase& c : LineCases()) {
    titled.push_back(shifted(c.titled.str()));
    want += WithoutTrailingBlanks(c.fixed.str()) + "\n";
  }
  const std::string got = Lines(ListOf(titled));
  // Leaves out the first line, the header, which this test does not compare. Without a line end in
  // the output, npos + 1 wraps to 0 and the whole of it is compared.
  EXPECT_EQ(got.substr(got.find('\n') + 1), want);
}

// The cases mark out what counts as the header: small letters will do and a byte order mark may
// stand before it, but FREQ is not FRE, FRE without a further title is not enough, and a header
// below a station line comes too late.
TEST(TitledColumnForm, IsFoundByItsHeaderBeforeTheFirstStationLine) {
  const std::string station = testing::TypicalTitledLine().str();
  const struct {
    std::string head;
    // When false, whichever other form is found will do.
    bool titled;
  } cases[] = {
      {ListOf({TitledHeader(), station}), true},
      {ListOf({kBanner, "", TitledHeader(), station}), true},
      {"\xEF\xBB\xBF" + ListOf({TitledHeader()}), true},
      {ListOf({"fre   station    utc       su-w-sa"}), true},
      // A header that lacks titles is still this form's (and refused, naming them).
      {ListOf({"FRE   STATION                         UTC"}), true},
      {ListOf({kBanner, station, TitledHeader()}), false},
      {ListOf({"FRE   the rest of a comment"}), false},
      {ListOf({"FREQ  STATION  UTC"}), false},
      {ListOf({station}), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(&FindScheduleListForm(c.head) == &kTitledColumnForm, c.titled) << c.head;
}

}  // namespace
}  // namespace zw
