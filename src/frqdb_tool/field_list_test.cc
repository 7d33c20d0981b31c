/*
 * Pins the exact texts that the tool's field, day, quoting and band helpers produce, mostly
 * through tables of input and expected output. Records are built in memory with the setters and
 * then read back as text, so a test covers the packing of a field together with its display. No
 * test reads a file or depends on another test. A changed output format has to be changed in these
 * tables too.
 */
#include "frqdb_tool/field_list.h"

#include <gtest/gtest.h>

#include "common/strings.h"
#include "frqdb/db_writer.h"
#include "frqdb_tool/labels.h"
#include "frqdb_tool/quoting.h"
#include "mwlist/towerwise.h"
#include "sked/skedwise.h"

namespace zw::tool {
namespace {

// The rows sit at the edges: zero, a fraction that loses its trailing zeros, the end of the day at
// 1440, a value under one degree, a leap day, and the largest 32-bit time, which must not turn
// negative.
TEST(FieldList, ReadableForms) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {KhzText(6000000), "6000"},
      {KhzText(1000500), "1000.5"},
      {KhzText(77500), "77.5"},
      {KhzText(0), "0"},
      {MinuteText(0), "00:00"},
      {MinuteText(390), "06:30"},
      {MinuteText(1440), "24:00"},
      {DegreesText(2256), "37.6"},
      {DegreesText(-3345), "-55.75"},
      {DegreesText(1), "0.0167"},
      {DegreesText(-10800), "-180"},
      {DegreesText(0), "0"},
      {HexText(1000, 4), "0x03E8"},
      {HexText(0x59534B45, 8), "0x59534B45"},
      {UtcText(0), "1970-01-01 00:00:00 UTC"},
      {UtcText(0x52A0C4F1), "2013-12-05 18:24:49 UTC"},
      {UtcText(951782400), "2000-02-29 00:00:00 UTC"},
      {UtcText(0xFFFFFFFFu), "2106-02-07 06:28:15 UTC"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Day 1 is Sunday, as the lists number the days; the names run Monday first.
TEST(FieldList, DaysByNameAndDigit) {
  struct Case {
    const char* digits;
    const char* names;
  } cases[] = {
      {"", "daily"},          {"1234567", "daily"},     {"23456", "Mo-Fr"},   {"17", "Sa,Su"},
      {"35", "Tu,Th"},        {"1", "Su"},              {"7", "Sa"},          {"12345", "Su-Th"},
      {"1267", "Fr-Mo"},      {"2467", "Mo,We,Fr,Sa"},  {"2456", "Mo,We-Fr"}, {"123456", "Su-Fr"},
  };
  for (const Case& c : cases) {
    // A new record for each row, since setDay adds to the days already set. With "" no day is set:
    // the name is "daily" as for "1234567", but the digits still tell the two apart. Two
    // neighbouring days are listed as "Sa,Su", three or more become a range, and a range may cross
    // the week's end: "1267" is "Fr-Mo".
    FrqRecord r;
    for (const char* d = c.digits; *d; ++d) r.setDay(*d - '0');
    EXPECT_EQ(DaysText(r), c.names) << c.digits;
    EXPECT_EQ(DayDigits(r), c.digits) << c.digits;
  }
  // Digit d is bit 29 - d: Sunday bit 28, Saturday bit 22.
  FrqRecord sunday, saturday;
  sunday.setDay(kSunday);
  saturday.setDay(kSaturday);
  EXPECT_EQ(sunday.schedule.get(), 1u << 28);
  EXPECT_EQ(saturday.schedule.get(), 1u << 22);
  // Names match in either case, short or in full; 0 stands for no day, as real days start at 1.
  EXPECT_EQ(DayFromName("Sat"), 7);
  EXPECT_EQ(DayFromName("SUNDAY"), 1);
  EXPECT_EQ(DayFromName("mo"), 2);
  EXPECT_EQ(DayFromName("x"), 0);
  EXPECT_EQ(DayOfMoment(0), 5);           // 1970-01-01, a Thursday
  // This moment is 22:00 UTC, so the hour must not push it into the next day. It lies 16047 whole
  // days after that Thursday, which is 3 more than a multiple of 7.
  EXPECT_EQ(DayOfMoment(1386540000), 1);  // 2013-12-08, a Sunday
}

// A Skedwise DRM record of Moscow and a Towerwise record without a tag: each
// field by name in its readable unit.
TEST(FieldList, DataRecordFieldsByName) {
  // The rxSetting and rxPresetBlock values expected below are not set here; they come from the
  // defaults of these traits.
  FrqRecord r = DefaultRecord(kSkedwiseTraits);
  r.frequencyHz.set(6005000);
  r.sourceTag.set(kSkedwiseTraits.sourceTag);
  r.longitudeMin.set(2256);
  // Negative is north in the record, so 55.75 is expected without a sign.
  r.latitudeMin.set(-3345);
  r.setStartMinute(1320);
  r.setEndMinute(1440);
  r.setDay(1);
  r.setDay(7);
  CopyField(r.stationName, "Voice of Russia");
  CopyField(r.languageName, "German");
  r.power.set(2500);
  r.setCountryNumber(643);
  r.setModeCodes(29, 24, 12);
  // Region 6 is expected back as regionBits 0x000C, twice the number.
  r.setRegion(6);
  r.drmWord.set(0x10081683);  // country 643, language 5, audio mode 1, coding 1
  r.drmMarker = 8;
  // 0x0C is read back as database number 12 and 0x100 as the converted flag.
  r.flagWord.set(0x10C);

  // With 0 as the file's tag, the scale can only come from the record's own tag: 2500 counts
  // become 250 kW.
  FieldList f = DataRecordFields(r, 0);
  struct Case {
    const char* name;
    const char* want;
  } cases[] = {
      {"frequencyKhz", "6005"},   {"longitude", "37.6"},      {"latitude", "55.75"},
      {"stationName", "Voice of Russia"},                     {"languageName", "German"},
      {"power", "2500"},          {"powerKw", "250"},         {"countryNumber", "643"},
      {"modeCode1", "29"},        {"modeCode2", "24"},        {"modeCode3", "12"},
      {"region", "6"},            {"regionBits", "0x000C"},   {"rxSetting1", "0x03E8"},
      {"rxSetting2", "0x2328"},   {"rxSetting3", "0x0000"},   {"drmCountry", "643"},
      {"drmLanguage", "5"},       {"drmAudioMode", "1"},      {"drmProgramType", "0"},
      {"drmAudioCoding", "1"},    {"drmMarker", "8"},         {"start", "22:00"},
      {"end", "24:00"},           {"days", "Sa,Su"},          {"dayDigits", "17"},        {"databaseNumber", "12"},
      {"convertedFlag", "1"},     {"reserved", ""},           {"languageNumber", "0"},
      {"rxPresetBlock",
       "400278006C072003B0041004FA000542000000002C00B004A0000401FB04A4060000320200000000003200"
       "0000FB04FB0400000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldValue(f, c.name), c.want) << c.name;

  // Without a converter's tag on the record the file's decides the scale.
  FrqRecord t;
  // Here the scale is 100 counts per kW, so 25000 gives 250. The same record with file tag 0 has
  // no scale and an empty value.
  t.power.set(25000);
  EXPECT_EQ(FieldValue(DataRecordFields(t, kTowerwiseTraits.sourceTag), "powerKw"), "250");
  EXPECT_EQ(FieldValue(DataRecordFields(t, 0), "powerKw"), "");
  t.languageWord.set(0x000799FF);
  // One byte at the end of a range and two at the start of another check the inclusive bounds and
  // the joining of neighbours.
  t.bytes()[235] = 0x11;
  t.bytes()[262] = 0x22;
  t.bytes()[263] = 0x33;
  FieldList tf = DataRecordFields(t, 0);
  EXPECT_EQ(FieldValue(tf, "languageNumber"), "7");
  EXPECT_EQ(FieldValue(tf, "reserved"), "235:11 262:2233");
}

TEST(FieldList, HeaderFields) {
  // The time is the one used in ReadableForms. The empty reserved field at the end shows that
  // BuildHeader leaves those ranges zero.
  FrqRecord h = BuildHeader(kTowerwiseTraits, WebAddresses{}, RunTime{0x52A0C4F1, "05.Dec.2013"});
  FieldList f = HeaderRecordFields(h);
  EXPECT_EQ(FieldValue(f, "sourceTag"), "0x4C4F5245");
  EXPECT_EQ(FieldValue(f, "sourceTagText"), "EROL");
  EXPECT_EQ(FieldValue(f, "createdTime"), "2013-12-05 18:24:49 UTC");
  EXPECT_EQ(FieldValue(f, "headerTitle"), "FrqData0D the MWList (www.mwlist.org)");
  EXPECT_EQ(FieldValue(f, "databaseNumber"), "13");
  EXPECT_EQ(FieldValue(f, "convertedFlag"), "0");
  EXPECT_EQ(FieldValue(f, "reserved"), "");
}

// JsonQuote takes each byte as one character, so the two UTF-8 bytes of the ü give two escapes,
// while the single byte E3 gives one. A leading space forces CSV quotes, and a control character
// that XML 1.0 forbids turns into a question mark.
TEST(Quoting, EachFormat) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {TextQuote("R \"X\"\t\\"), "\"R \\\"X\\\"\\x09\\\\\""},
      {CsvCell("plain"), "plain"},
      {CsvCell("a,b"), "\"a,b\""},
      {CsvCell("say \"hi\""), "\"say \"\"hi\"\"\""},
      {CsvCell(" lead"), "\" lead\""},
      {CsvCell(""), ""},
      {JsonQuote("Zürich\x01"), "\"Z\\u00C3\\u00BCrich\\u0001\""},
      {JsonQuote("S\xE3o Paulo"), "\"S\\u00E3o Paulo\""},
      {XmlEscape("a<b & \"c\"\x02"), "a&lt;b &amp; &quot;c&quot;?"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Both edges belong to a band: 148500 and 283500 are each LW.
TEST(Labels, Bands) {
  struct Case {
    uint32_t hz;
    const char* want;
  } cases[] = {
      {77500, "below LW (< 148.5 kHz)"}, {148500, "LW (148.5-283.5 kHz)"},
      {283500, "LW (148.5-283.5 kHz)"},  {518000, "LF/MF (283.5-526.5 kHz)"},
      {526500, "MW (526.5-1710 kHz)"},   {1710000, "MW (526.5-1710 kHz)"},
      {2310000, "120 m (2300-2495 kHz)"}, {5999000, "49 m (5900-6200 kHz)"},
      {6250000, "SW 6.2-7.2 MHz"},       {25670000, "11 m (25670-26100 kHz)"},
      {4294967295u, "above 30 MHz"},
  };
  for (const Case& c : cases) EXPECT_STREQ(BandOf(c.hz).name, c.want) << c.hz;

  // The rows follow one another without gap or overlap.
  int n = 0;
  // Starting at 0, ending at the largest uint32_t and having each row begin 1 Hz after the last
  // one ends puts every frequency in exactly one row.
  const Band* bands = Bands(&n);
  EXPECT_EQ(bands[0].fromHz, 0u);
  for (int i = 1; i < n; ++i) EXPECT_EQ(bands[i].fromHz, bands[i - 1].toHz + 1) << bands[i].name;
  EXPECT_EQ(bands[n - 1].toHz, 4294967295u);
}

}  // namespace
}  // namespace zw::tool
