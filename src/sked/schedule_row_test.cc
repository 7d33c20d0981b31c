/*
 * Checks the fixed-column lines made from rows with one or a few fields set. The helpers build a
 * line and take a range of columns out of it, padded with blanks, so a case states what the
 * field's columns hold. Tables cover trimming, cutting, alignment, coordinates and the digital
 * marker. The last test compares whole lines, where the character set and the cut at the line's
 * end show.
 */
#include "sked/schedule_row.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp1252.h"

namespace zw {
namespace {

// Starts from an empty string because AppendScheduleLine adds to what is there.
std::string LineOf(const ScheduleRow& row) {
  std::string line;
  AppendScheduleLine(row, &line);
  return line;
}

// The characters of a line at [at, at + width), blank past its end.
std::string Columns(const std::string& line, size_t at, size_t width) {
  // The line ends in a line feed even for an empty row, so size() - 1 does not wrap.
  std::string text = line.substr(0, line.size() - 1);  // without the line feed
  // Trailing blanks were cut from the line, so it may end before the wanted columns; resize fills
  // it up, or shortens a longer one.
  text.resize(at + width, ' ');
  return text.substr(at, width);
}

// A width one larger than the field's also shows that a cut text does not spill into the next
// column, as with 31 for the station and 4 for the azimuth.
struct FieldCase {
  ScheduleColumn column;
  std::string text;  // UTF-8
  size_t at;
  size_t width;
  std::string want;  // Windows-1252
};

TEST(ScheduleRow, EachFieldGoesToItsColumns) {
  using C = ScheduleColumn;
  // In the site case the u-umlaut is two bytes in the UTF-8 input but counts as one of the 22
  // columns. In the time case "12:00-14:00" the colon uses up one of the four places, which leaves
  // "12:0" and "14:0".
  const FieldCase cases[] = {
      {C::kFrequency, " 6005 ", 0, 5, " 6005"},
      {C::kFrequency, "9420.5", 0, 5, " 9420"},
      {C::kFrequency, "1234567", 0, 5, "12345"},
      {C::kFrequency, "kHz", 0, 5, "  kHz"},
      {C::kStationName, "Radio \"Free\", Europe", 6, 30, "Radio \"Free\", Europe          "},
      {C::kStationName, "A station name longer than thirty", 6, 31, "A station name longer than thi "},
      {C::kStationName, "tab\there\r\nand", 6, 13, "tab here  and"},
      {C::kTime, " 0600-0800 ", 36, 9, "0600-0800"},
      {C::kTime, "2100-17300", 36, 9, "2100-1730"},
      {C::kTime, "1200", 36, 9, "1200-    "},
      {C::kTime, "12:00-14:00", 36, 9, "12:0-14:0"},
      {C::kDays, "23456", 46, 7, " 23456 "},
      {C::kDays, ".23456.", 46, 7, " 23456 "},
      {C::kDays, "0.234567", 46, 7, " 234567"},
      {C::kDays, "7 1", 46, 7, "1     7"},
      {C::kDays, "daily", 46, 7, "       "},
      {C::kPower, " 250 ", 77, 5, "  250"},
      {C::kPower, "0.5", 77, 5, "  0.5"},
      {C::kPower, "1000000", 77, 5, "10000"},
      {C::kAzimuth, " 270 ", 82, 3, "270"},
      {C::kAzimuth, "ND-x", 82, 4, "ND- "},
      {C::kTxLocation, "Wertachtal (Schwabmünchen)", 86, 23, "Wertachtal (Schwabm\xFCnc "},
      {C::kItu, " D ", 109, 4, "D   "},
      {C::kItu, "RUSS", 109, 4, "RUS "},
      {C::kRemarks, "a remark longer than fifteen", 125, 15, "a remark longer"},
      {C::kCoordinates, "5238N01254E", 113, 11, "01254E5238N"},
      {C::kCoordinates, "372221N1405056E", 113, 11, "14051E3722N"},
      {C::kCoordinates, "5130N0030W", 113, 11, "00030W5130N"},
      {C::kCoordinates, "513030N003030W", 113, 11, "00031W5131N"},
      {C::kCoordinates, "595930S1795930W", 113, 11, "18000W6000S"},
      {C::kCoordinates, " 3722N14051E ", 113, 11, "14051E3722N"},
      {C::kCoordinates, "01254E5238N", 113, 11, "01254E5238N"},
      {C::kCoordinates, "52N13E", 113, 11, "52N13E     "},
      {C::kCoordinates, " 52.5,13.4 and more", 113, 11, " 52.5,13.4 "},
      {C::kCoordinates, "5238n01254E", 113, 11, "5238n01254E"},
      {C::kCoordinates, "", 113, 11, "           "},
  };
  for (const FieldCase& c : cases) {
    ScheduleRow row;
    // The other fields stay empty, so what stands in the columns comes from this field, or from
    // the time's fixed dash.
    row[c.column] = DecodeUtf8(c.text);
    EXPECT_EQ(Columns(LineOf(row), c.at, c.width), c.want) << c.text;
  }
}

struct LanguageCase {
  std::string station;
  std::string language;
  std::string want;  // columns 54-76, trailing blanks cut
};

TEST(ScheduleRow, DigitalRowsCarryTheMarkerWhereTheParserFindsIt) {
  // The two names with "chars" lie on either side of the limit. With the marker at 15 the text
  // stays and is cut to 23 characters, losing the closing bracket; at 16 it is rewritten with 13
  // characters before the marker. "DRMS", "Radio_DRM" and "drm" do not count as the word DRM.
  const LanguageCase cases[] = {
      {"BBC", "English", "English"},
      {"BBC", "English (Digital)", "English (Digital)"},
      {"BBC", "English (digital) test", "English (digital) test"},
      {"BBC DRM", "English  ", "English (Digital)"},
      {"DRM", "", "(Digital)"},
      {"Radio (DRM)", "German", "German (Digital)"},
      {"DRMS Radio", "German", "German"},
      {"Radio_DRM", "German", "German"},
      {"Radio drm", "German", "German"},
      {"Radio DRM", "Portuguese Brazilian", "Portuguese Br (Digital)"},
      {"BBC", "Portuguese Brazilian (Digital)", "Portuguese Br (Digital)"},
      {"BBC", "Fifteen chars. (Digital)", "Fifteen chars. (Digital"},
      {"BBC", "Sixteen chars...(Digital)", "Sixteen chars (Digital)"},
      {"BBC", "A language name of thirty chars", "A language name of thir"},
  };
  for (const LanguageCase& c : cases) {
    ScheduleRow row;
    row[ScheduleColumn::kStationName] = DecodeUtf8(c.station);
    row[ScheduleColumn::kLanguage] = DecodeUtf8(c.language);
    // Columns fills the range up to 23 characters, so the blanks come off again before the
    // comparison.
    std::string got = Columns(LineOf(row), 54, 23);
    while (!got.empty() && got.back() == ' ') got.pop_back();
    EXPECT_EQ(got, c.want) << c.station << " / " << c.language;
  }
}

TEST(ScheduleRow, TextIsTheHostsCharacterSetAndTrailingBlanksAreCut) {
  ScheduleRow row;
  row[ScheduleColumn::kFrequency] = U"6005";
  row[ScheduleColumn::kStationName] = DecodeUtf8("Радио € Österreich");
  // The name ends at column 24, and 16 blanks lead to the dash at 40, the last character kept. The
  // Cyrillic letters become question marks, one for one, so the columns after them do not shift.
  EXPECT_EQ(LineOf(row), " 6005 ????? \x80 \xD6sterreich" + std::string(16, ' ') + "-\n");

  // A list that is not UTF-8 keeps its bytes.
  ScheduleRow bytes;
  bytes.singleByte = true;
  bytes[ScheduleColumn::kFrequency] = U"6005";
  bytes[ScheduleColumn::kStationName] = {0xD6, U's', 0x80};
  // Three bytes from column 6 end at 9, and 31 blanks reach the dash at 40. Byte 0x80 comes out as
  // it went in.
  EXPECT_EQ(LineOf(bytes), " 6005 \xD6s\x80" + std::string(31, ' ') + "-\n");
}

}  // namespace
}  // namespace zw
