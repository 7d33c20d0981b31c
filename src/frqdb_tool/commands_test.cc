// The commands on the databases that both converters write from the sample
// installation, and on files that are no database.
#include "frqdb_tool/commands.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <utility>

#include "app/program.h"
#include "frqdb/record_fields.h"
#include "shell/cli.h"
#include "testing/mem_env.h"
#include "testing/test_util.h"
#include "frqdb_tool/db_file.h"
#include "mwlist/towerwise.h"
#include "registry/converters.h"
#include "sked/skedwise.h"

namespace zw::tool {
namespace {

// The sample installation, its databases made by both converters, and the
// files the tests add under "tmp", all in memory.
testing::MemEnv& TheEnv() {
  // Built on first use and kept until the program ends, so all tests share one file tree: what one
  // test writes or overwrites is still there for the next.
  static testing::MemEnv env;
  return env;
}

// A folder for the files of one test.
struct Tmp {
  // Nothing removes the folder again, so a test must write a file before reading it. The names
  // x.svg and missing.bin must stay unwritten everywhere, since BadFilesAndArgumentsAreRefused
  // counts on their absence.
  Tmp() { TheEnv().AddFolder(TheEnv().Sub("tmp")); }
  std::string Sub(const std::string& relative) const { return TheEnv().Sub("tmp/" + relative); }
};

// What one run left behind: its exit status and the whole text of both streams.
struct Outcome {
  int status;
  std::string out, err;
};

// Runs the program in this process instead of starting a binary. The streams are strings and the
// files are those of TheEnv(), so a test can check status, output and written files together.
Outcome Frqdb(const Args& args) {
  std::ostringstream out, err;
  ToolIo io{out, err, TheEnv()};
  int status = ToolMain(args, io);
  return {status, out.str(), err.str()};
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  // The search goes on one character after each match's start, not after its end, so overlapping
  // matches count too: "aa" is found twice in "aaa".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Both databases are made once for the whole suite, and the tests take their expected counts from
// them. A test that wants altered bytes writes a copy under tmp and leaves the originals alone.
class SampleDatabases : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::CopyTree(ZW_SAMPLE_INSTALL_DIR, TheEnv(), TheEnv().root());
    // No installation can be found unless a test passes --install-dir. The last part of the map
    // test relies on this to get its warning about missing region outlines.
    TheEnv().installDir = "no-installation-here";
    for (const ProgramTraits* t : {&kSkedwiseTraits, &kTowerwiseTraits}) {
      std::string install = TheEnv().root();
      std::vector<std::string> argv = {t->name, "--install-dir", install, "--quiet"};
      // The schedule list has to come from the copied sample, because the tests expect particular
      // stations and times from it.
      if (t == &kSkedwiseTraits) argv.push_back("--no-download");
      // The pointers lead into the strings of argv, so they are collected after the last
      // push_back; a later one could move the strings and leave the pointers dangling.
      std::vector<char*> cargv;
      for (std::string& a : argv) cargv.push_back(a.data());
      ASSERT_EQ(CliMain(ConverterOf(*t), static_cast<int>(cargv.size()), cargv.data(), TheEnv()), 0) << t->name;
    }
  }
  static std::string Path(const char* relative) { return TheEnv().Sub(relative); }
  static std::string Sked() { return Path("Data/FrqData0C.bin"); }
  static std::string Tower() { return Path("Data/FrqData0D.bin"); }
  // The header fills the first 348 bytes like a record, hence the minus one: a file of 3480 bytes
  // holds 9 records. A file shorter than 348 bytes would wrap around to a huge number.
  static size_t Records(const std::string& path) { return TheEnv().ReadFile(path).size() / 348 - 1; }
};

TEST_F(SampleDatabases, DumpTextShowsEveryRecordHeaderFirst) {
  Outcome o = Frqdb({"dump", Sked()});
  ASSERT_EQ(o.status, kExitOk) << o.err;
  const size_t n = Records(Sked());
  // Guards the counts below: with a nearly empty database they would agree and prove little.
  ASSERT_GT(n, 100u);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix
  // without scanning the whole dump.
  EXPECT_EQ(o.out.rfind("record 0 (header)\n", 0), 0u);
  EXPECT_NE(o.out.find("  headerTitle      \"FrqData0C YSKE Source List\"\n"), std::string::npos);
  // The header's own "record 0" opens the text with no newline before it, so this pattern leaves
  // it out and the count is n, not n + 1.
  EXPECT_EQ(Count(o.out, "\nrecord "), n);
  EXPECT_EQ(Count(o.out, "  frequencyKhz "), n);
  // The list line "6005 DEUTSCHE WELLE 0400-0500 1234567 German 500 Nauen d
  // 01254E5238N" as one record.
  const size_t at = o.out.find("  frequencyKhz     6005 kHz\n  recordId");
  ASSERT_NE(at, std::string::npos);
  // Cuts from the frequency line to the next record's heading. For the last record the search
  // gives npos, and substr then simply runs to the end of the text.
  const std::string block = o.out.substr(at, o.out.find("\nrecord ", at) - at);
  // The list's 01254E is 12 degrees 54 minutes, 12 + 54/60 = 12.9, and 5238N is 52 + 38/60 =
  // 52.6333. Power is held in tenths of a kilowatt, so 500 kW shows as 5000 in the raw field and
  // as 500 in powerKw.
  for (const char* want :
       {"  longitude        12.9 deg (east +)\n", "  latitude         52.6333 deg (north +)\n",
        "  languageName     \"German\"\n", "  siteName         \"Nauen\"\n",
        "  power            5000\n", "  powerKw          500 kW\n", "  start            04:00\n",
        "  end              05:00\n", "  days             daily\n",
        "  dayDigits        1234567\n",
        "  databaseNumber   12\n", "  convertedFlag    1\n", "  countryNumber    276\n",
        "  sourceTag        0x59534B45\n"})
    EXPECT_NE(block.find(want), std::string::npos) << want << "in\n" << block;
}

TEST_F(SampleDatabases, DumpCsvAndJsonHoldTheSameRecords) {
  const size_t n = Records(Tower());
  Outcome csv = Frqdb({"dump", Tower(), "--format", "csv"});
  ASSERT_EQ(csv.status, kExitOk) << csv.err;
  EXPECT_EQ(csv.out.rfind("record,frequencyKhz,recordId,sourceTag,createdTime,longitude,", 0), 0u);
  EXPECT_EQ(Count(csv.out, "\n"), n + 2);  // column names, header row, records
  EXPECT_NE(csv.out.find("\nheader,"), std::string::npos);

  Outcome json = Frqdb({"dump", Tower(), "--format", "json"});
  ASSERT_EQ(json.status, kExitOk) << json.err;
  // The quotes and the colon tie the match to the key itself, which the header lacks; headerTitle
  // is the reverse and appears once.
  EXPECT_EQ(Count(json.out, "\"frequencyKhz\": "), n);
  EXPECT_EQ(Count(json.out, "\"headerTitle\": "), 1u);
  // Balanced brackets stand in for a JSON parser here. A station name with a lone brace in the
  // sample would upset the count though the output were right.
  EXPECT_EQ(Count(json.out, "{"), Count(json.out, "}"));
  EXPECT_EQ(Count(json.out, "["), Count(json.out, "]"));
  EXPECT_EQ(json.out.find_first_of("\x01\x7F\x80\xFF"), std::string::npos);  // ASCII only
}

TEST_F(SampleDatabases, DumpReadsPoolFiles) {
  Outcome o = Frqdb({"dump", Path("Data/FrqData00.dat")});
  ASSERT_EQ(o.status, kExitOk) << o.err;
  // Pool files have the same layout as the databases, a header and then records of 348 bytes, so
  // the same count applies.
  EXPECT_EQ(Count(o.out, "\nrecord "), Records(Path("Data/FrqData00.dat")));
}

TEST_F(SampleDatabases, DiffNamesWhatChanged) {
  const std::string original = TheEnv().ReadFile(Sked());
  const size_t n = Records(Sked());
  // Overwrites bytes at an offset and keeps the file's length. An empty s means the original, so
  // calls can be nested to make two edits. Bytes given as a literal end at the first zero, which
  // is why the stamps use 1 to 8.
  auto edited = [&](size_t offset, std::string bytes, std::string s = std::string()) {
    if (s.empty()) s = original;
    s.replace(offset, bytes.size(), bytes);
    return s;
  };
  // The power byte of record 2 lies at 2 * 348 + 232 = 928, and flipping its lowest bit changes it
  // whatever its value was. The longer file repeats record 1, which must count as one added: equal
  // records are paired one to one, not merged.
  struct Case {
    const char* what;
    std::string bytes;
    int want;
    std::string said;
  } cases[] = {
      {"the same file", original, kExitOk, "0 added, 0 removed, 0 changed, " + std::to_string(n) + " the same"},
      // Record 1's identifier and time: stamps of the run, not compared.
      {"other stamps",
       edited(348 + 12, "\x05\x06\x07\x08", edited(348 + 4, "\x01\x02\x03\x04")), kExitOk,
       "0 changed"},
      // Record 2's power, low byte.
      {"power", edited(2 * 348 + 232, std::string(1, original[2 * 348 + 232] ^ 1)), kExitDiffer,
       "1 changed"},
      {"a record less", original.substr(0, original.size() - 348), kExitDiffer,
       "0 added, 1 removed, 0 changed"},
      {"a record more", original + original.substr(348, 348), kExitDiffer,
       "1 added, 0 removed, 0 changed"},
  };
  Tmp tmp;
  for (const Case& c : cases) {
    TheEnv().WriteFile(tmp.Sub("new.bin"), c.bytes);
    Outcome o = Frqdb({"diff", Sked(), tmp.Sub("new.bin")});
    EXPECT_EQ(o.status, c.want) << c.what << "\n" << o.out << o.err;
    EXPECT_NE(o.out.find(c.said), std::string::npos) << c.what << "\n" << o.out;
  }
  // The loop left its last case in new.bin, so the power edit is written again before looking at
  // the line that diff prints for it.
  TheEnv().WriteFile(tmp.Sub("new.bin"), edited(2 * 348 + 232, std::string(1, original[2 * 348 + 232] ^ 1)));
  Outcome power = Frqdb({"diff", Sked(), tmp.Sub("new.bin")});
  // No "~ " after a newline and one at the very start together mean exactly one changed line,
  // placed first.
  EXPECT_EQ(Count(power.out, "\n~ "), 0u);
  EXPECT_EQ(power.out.rfind("~ ", 0), 0u);
  EXPECT_NE(power.out.find(": power "), std::string::npos) << power.out;
  // One stored value is shown through two fields, so a single edit names both power and powerKw on
  // the same line.
  EXPECT_NE(power.out.find("; powerKw "), std::string::npos) << power.out;

  Outcome both = Frqdb({"diff", Sked(), Tower()});
  EXPECT_EQ(both.status, kExitDiffer);
  EXPECT_NE(both.out.find("header: headerTitle \"FrqData0C YSKE Source List\" -> "), std::string::npos);
}

TEST_F(SampleDatabases, StatsCountEveryRecordOnce) {
  for (const std::string& path : {Sked(), Tower()}) {
    Outcome o = Frqdb({"stats", path});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    const size_t n = Records(path);
    EXPECT_NE(o.out.find(": " + std::to_string(n) + " records;"), std::string::npos) << o.out;
    // Each table's counts add up to the records, and so do with and without.
    std::istringstream lines(o.out);
    std::string line;
    size_t sum = 0, tables = 0;
    while (std::getline(lines, line)) {
      // A "by " line opens a new table, so this is the moment to check the sum of the table before
      // it. The first one has none before it, and the last table is checked after the loop.
      if (line.rfind("by ", 0) == 0) {
        if (tables++ > 0) {
          EXPECT_EQ(sum, n) << path << " before " << line;
        }
        sum = 0;
      } else if (line.rfind("  ", 0) == 0) {
        // The count is the last word of an indented line; the label before it may hold spaces and
        // digits, as in "49 m (5900-6200 kHz)".
        sum += std::stoul(line.substr(line.find_last_of(' ') + 1));
      } else if (line.rfind("with a position: ", 0) == 0) {
        // 17 is the length of "with a position: " and 9 below that of "without: ". stoul stops at
        // the first character that is no digit, so the rest of the line does no harm.
        size_t with = std::stoul(line.substr(17));
        size_t without = std::stoul(line.substr(line.find("without: ") + 9));
        EXPECT_EQ(with + without, n);
        EXPECT_GT(with, 0u);
      }
    }
    EXPECT_EQ(sum, n) << path;
    EXPECT_EQ(tables, 4u);
  }
  EXPECT_NE(Frqdb({"stats", Sked()}).out.find("  49 m (5900-6200 kHz)"), std::string::npos);
  EXPECT_NE(Frqdb({"stats", Tower()}).out.find("  MW (526.5-1710 kHz)"), std::string::npos);
}

TEST_F(SampleDatabases, MapDrawsRegionsAndOneDotPerPlaceNamingItsRecords) {
  Tmp tmp;
  // One square island from 10 W to 10 E about the equator.
  TheEnv().WriteFile(tmp.Sub("land.json"),
                     R"({"type":"Polygon","coordinates":[[[-10,-10],[10,-10],[10,10],[-10,10]]]})");
  Outcome o = Frqdb({"map", Sked(), Tower(), "--install-dir", TheEnv().root(), "--land",
                     tmp.Sub("land.json"), "-o", tmp.Sub("m.svg")});
  ASSERT_EQ(o.status, kExitOk) << o.err;
  EXPECT_EQ(o.err, "");
  const std::string svg = TheEnv().ReadFile(tmp.Sub("m.svg"));
  // The map has 4 units to a degree, with 0 degrees both ways at 720,360 and y growing southwards.
  // The corner 10 W, 10 S thus falls at 720 - 40 = 680 and 360 + 40 = 400. The ring in the file is
  // left open, and Z closes it.
  EXPECT_NE(svg.find("<path class=\"land\" fill=\"#ddd6c1\" fill-rule=\"evenodd\" stroke=\"none\" "
                     "d=\"M680.0,400.0 760.0,400.0 760.0,320.0 680.0,320.0Z\"/>"),
            std::string::npos);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_EQ(Count(svg, "<polygon class=\"region\""), 7u);
  // Counts records that have a position, not dots, taken from what stats reports for the two
  // databases.
  size_t positioned = 0;
  for (const std::string& path : {Sked(), Tower()}) {
    Outcome stats = Frqdb({"stats", path});
    positioned += std::stoul(stats.out.substr(stats.out.find("with a position: ") + 17));
  }
  // One dot per place: the records of a site share it.
  std::set<std::pair<int, int>> places;
  for (const std::string& path : {Sked(), Tower()}) {
    DbFile db;
    std::string err;
    ASSERT_EQ(LoadDatabase(TheEnv(), path, &db, &err), DbProblem::kNone) << err;
    for (const FrqRecord& r : db.records)
      if (HasPosition(r)) places.emplace(r.longitudeMin.get(), r.latitudeMin.get());
  }
  // Some records must share a place, or the check of one dot per place would also pass with one
  // dot per record.
  EXPECT_LT(places.size(), positioned);
  EXPECT_EQ(Count(svg, "<circle cx="), places.size() + 8);  // and 8 legend swatches
  // A title on every dot, a line (&#10; between) for each record there, in
  // UTF-8: the list's "Radio \xD6stereich" in Windows-1252; its days 67 are
  // Friday and Saturday (day 1 is Sunday).
  EXPECT_EQ(Count(svg, "\"><title>"), places.size());
  // A dot with three records has one title and two separators, 1 + 2 = 3, so over the whole map
  // titles and separators add up to the positioned records.
  EXPECT_EQ(Count(svg, "\"><title>") + Count(svg, "&#10;"), positioned);
  // A label can be a title's whole text or its first, middle or last line. Trying both marks
  // before and after it covers these cases, and needing one on each side keeps a part of a longer
  // line from passing.
  auto inATitle = [&svg](const std::string& label) {
    for (const char* before : {"<title>", "&#10;"})
      for (const char* after : {"</title>", "&#10;"})
        if (svg.find(before + label + after) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(inATitle("Deutsche Welle, 6005 kHz, 04:00-05:00 daily, Nauen, Germany"));
  EXPECT_TRUE(inATitle("Radio \xC3\x96stereich International, 13730 kHz, 07:00-08:00 "
                       "Fr,Sa, Moosbrunn, Austria"));

  // Markup in a station's name is escaped, a Windows-1252 byte made UTF-8:
  // the first record given a position and the name A&B <"C"> \x80.
  std::string one = TheEnv().ReadFile(Sked()).substr(0, 2 * 348);
  // Two little-endian 16-bit numbers of minutes: 0x0210 is 528, or 8.8 degrees, and 0xFCA0 is
  // -864, or 14.4 degrees. None of the bytes is zero, which would end the literal early.
  one.replace(348 + 16, 4, "\x10\x02\xA0\xFC");  // 9 E, 14 N
  std::string name = "A&B <\"C\"> \x80";
  // The zeros pad the name to the field's full 32 bytes, so nothing of the old name remains behind
  // it and the later fields stay in place.
  name.resize(32, '\0');
  one.replace(348 + 20, 32, name);
  TheEnv().WriteFile(tmp.Sub("one.bin"), one);
  Outcome marked = Frqdb({"map", tmp.Sub("one.bin"), "--install-dir", TheEnv().root(), "--land",
                          tmp.Sub("land.json"), "-o", tmp.Sub("one.svg")});
  ASSERT_EQ(marked.status, kExitOk) << marked.err;
  EXPECT_NE(TheEnv().ReadFile(tmp.Sub("one.svg")).find("<title>A&amp;B &lt;&quot;C&quot;&gt; \xE2\x82\xAC, "),
            std::string::npos)
      << TheEnv().ReadFile(tmp.Sub("one.svg"));

  // The filters select the dots: on 6000 to 6010 kHz at 04:30 on a Monday.
  Outcome some = Frqdb({"map", Sked(), Tower(), "--install-dir", TheEnv().root(), "--land",
                        tmp.Sub("land.json"), "--khz", "6000-6010", "--at", "Mon 04:30", "-o",
                        tmp.Sub("some.svg")});
  ASSERT_EQ(some.status, kExitOk) << some.err;
  const std::string part = TheEnv().ReadFile(tmp.Sub("some.svg"));
  EXPECT_NE(part.find("<title>Deutsche Welle, 6005 kHz, 04:00-05:00 daily, Nauen"), std::string::npos);
  EXPECT_NE(part.find(" on the air Mon 04:30 UTC: "), std::string::npos);
  // Reads the titles back and tests the filters on what was drawn. Where a dot has several
  // records, the first line of its title is the one examined.
  size_t titles = 0;
  for (size_t at = part.find("<title>"); at != std::string::npos; at = part.find("<title>", at + 1)) {
    const std::string title = part.substr(at + 7, part.find("</title>", at) - at - 7);
    const size_t khz = title.find(" kHz, ");
    ASSERT_NE(khz, std::string::npos) << title;
    // The frequency starts after the last space before " kHz, ": in "Deutsche Welle, 6005 kHz, "
    // that gives 6005, and stoi stops at the space behind it.
    const int kHz = std::stoi(title.substr(title.rfind(' ', khz - 1) + 1));
    // " kHz, " is 6 characters long, then come 5 of start time, a dash and 5 of end time, so the
    // end time begins at 6 + 5 + 1 = 12.
    const std::string from = title.substr(khz + 6, 5), to = title.substr(khz + 12, 5);
    // Times written HH:MM with leading zeros sort as text in the order of the clock. The end is
    // exclusive: a broadcast until 04:30 is already off. This comparison fits broadcasts that
    // start and end on the same day.
    EXPECT_TRUE(kHz >= 6000 && kHz <= 6010 && from <= "04:30" && to > "04:30") << title;
    ++titles;
  }
  // The filter must keep something and drop most of it; without both limits an empty map or an
  // unfiltered one could pass.
  EXPECT_GT(titles, 1u);
  EXPECT_LT(titles, positioned / 10);
  EXPECT_NE(svg.find(">6 Europe: "), std::string::npos);
  EXPECT_NE(o.out.find(std::to_string(positioned) + " transmitters, 7 region outlines"),
            std::string::npos)
      << o.out;

  // Without outlines the dots are still drawn, and the user is told once
  // for the regions and once for the land.
  Outcome bare = Frqdb({"map", Sked(), "-o", tmp.Sub("bare.svg")});
  // Missing outlines are a matter for warnings and do not change the exit status; the dots are the
  // result that counts.
  EXPECT_EQ(bare.status, kExitOk);
  EXPECT_EQ(Count(bare.err, "frqdb map: warning: no region outlines in "), 1u) << bare.err;
  EXPECT_EQ(Count(bare.err, "frqdb map: warning: no land outlines (cannot open "), 1u) << bare.err;
  EXPECT_EQ(Count(TheEnv().ReadFile(tmp.Sub("bare.svg")), "<polygon"), 0u);
  EXPECT_EQ(Count(TheEnv().ReadFile(tmp.Sub("bare.svg")), "class=\"land\""), 0u);
  // The closing brace is left off on purpose. This replaces the square island, so it has to come
  // after the last map that needs it.
  TheEnv().WriteFile(tmp.Sub("land.json"), "{\"type\":\"Topology\"");
  bare = Frqdb({"map", Sked(), "--land", tmp.Sub("land.json"), "-o", tmp.Sub("bare.svg")});
  EXPECT_EQ(bare.status, kExitOk);
  EXPECT_NE(bare.err.find("warning: no land outlines (" + tmp.Sub("land.json") + ": not JSON)"),
            std::string::npos)
      << bare.err;
}

TEST_F(SampleDatabases, BadFilesAndArgumentsAreRefused) {
  Tmp tmp;
  const std::string db = TheEnv().ReadFile(Sked());
  // Taking 100 bytes off leaves 348 - 100 = 248 in the last record, the number that the message
  // below must give.
  TheEnv().WriteFile(tmp.Sub("cut.bin"), db.substr(0, db.size() - 100));
  TheEnv().WriteFile(tmp.Sub("empty.bin"), "");
  const std::string text = Path("Data/CountryList.txt");
  const std::string regions = Path("Data/WmoRegions.bin");
  const std::string missing = tmp.Sub("missing.bin");
  // Each row is one refused command line and a part of the message it must give. The rows run from
  // unreadable files through bad options to an unknown command and no command at all.
  struct Case {
    Args args;
    int want;
    const char* said;
  } cases[] = {
      {{"dump", text}, kExitTrouble, "not a database"},
      {{"dump", tmp.Sub("empty.bin")}, kExitTrouble, "the file is empty"},
      {{"dump", tmp.Sub("cut.bin")}, kExitTrouble, "truncated: the last record has 248 of"},
      {{"dump", regions}, kExitTrouble, "wrong record size"},
      {{"dump", missing}, kExitTrouble, "cannot open"},
      {{"dump", Path("Data")}, kExitTrouble, "cannot "},  // a folder
      {{"stats", tmp.Sub("cut.bin")}, kExitTrouble, "truncated"},
      {{"diff", Sked(), tmp.Sub("cut.bin")}, kExitTrouble, "truncated"},
      {{"diff", text, Sked()}, kExitTrouble, "not a database"},
      {{"map", regions, "-o", tmp.Sub("x.svg")}, kExitTrouble, "wrong record size"},
      {{"dump", Sked(), "--format", "xml"}, kExitTrouble, "--format 'xml': text, csv or json"},
      {{"dump"}, kExitTrouble, "which file?"},
      {{"diff", Sked()}, kExitTrouble, "usage: frqdb diff OLD NEW"},
      {{"map", Sked()}, kExitTrouble, "usage: frqdb map"},
      {{"map", Sked(), "-o", tmp.Sub("no/such/dir/x.svg")}, kExitTrouble, "frqdb map: "},
      {{"map", Sked(), "-o", tmp.Sub("x.svg"), "--land"}, kExitTrouble, "--land needs a value"},
      {{"map", Sked(), "-o", tmp.Sub("x.svg"), "--at", "25:00"}, kExitTrouble, "frqdb map: "},
      {{"map", Sked(), "-o", tmp.Sub("x.svg"), "--encoding", "cp1252"}, kExitTrouble,
       "UTF-8 always"},
      {{"frobnicate"}, kExitTrouble, "unknown command 'frobnicate'"},
      {{}, kExitTrouble, "usage: frqdb dump"},
  };
  for (const Case& c : cases) {
    Outcome o = Frqdb(c.args);
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    EXPECT_EQ(o.status, c.want) << shown;
    EXPECT_NE(o.err.find(c.said), std::string::npos) << shown << ": " << o.err;
    // A refused command prints nothing on the output stream, so a script reading it never gets
    // half a result.
    EXPECT_TRUE(o.out.empty()) << shown;
  }
  // Several rows name x.svg as their output and are refused, so none of them may have created it.
  EXPECT_FALSE(TheEnv().FileExists(tmp.Sub("x.svg")));
  // Asked for, the usage text is a result: output stream and status 0. With no arguments, the last
  // row above, it is a complaint: error stream and status 2.
  Outcome help = Frqdb({"--help"});
  EXPECT_EQ(help.status, kExitOk);
  EXPECT_EQ(help.out.rfind("usage: frqdb dump FILE", 0), 0u);
}

// A filter that names nothing any list or record knows is refused (exit 2)
// with what is wrong and the closest names, never answered with no records.
TEST_F(SampleDatabases, RefusedFiltersSayWhyAndOfferTheClosestNames) {
  // Near misses such as "Englsh" must bring an offer, while "Klingon" and "Narnia" resemble
  // nothing known and must get none.
  struct Case {
    Args args;
    const char* said;  // the whole message after "frqdb now: "
  } cases[] = {
      {{"--language", "Klingon"}, "--language 'Klingon': no such language in the records or the language list"},
      {{"--language", "Englsh"},
       "--language 'Englsh': no such language in the records or the language list; did you mean English?"},
      {{"--region", "9"},
       "--region '9': a WMO region is 0 to 7 or its name (0 no region, 1 Africa, 2 Asia, 3 South America, "
       "4 North and Central America, 5 South-West Pacific, 6 Europe, 7 Antarctica)"},
      {{"--region", "Eurpe"},
       "--region 'Eurpe': a WMO region is 0 to 7 or its name (0 no region, 1 Africa, 2 Asia, 3 South "
       "America, 4 North and Central America, 5 South-West Pacific, 6 Europe, 7 Antarctica); did you mean "
       "Europe?"},
      {{"--country", "Russia"},
       "--country 'Russia': no such country in the country list; did you mean Russian Federation?"},
      {{"--country", "UK"}, "--country 'UK': no such country in the country list; did you mean United Kingdom?"},
      {{"--country", "Narnia"}, "--country 'Narnia': no such country in the country list"},
      {{"--station", "Deutche Welle"},
       "--station 'Deutche Welle': no station name or call sign holds it; did you mean Deutsche Welle?"},
      {{"--min-kw", "lots"}, "--min-kw 'lots': not a power in kW, such as 100 or 0.5"},
      {{"--soon", "0"}, "--soon '0': minutes from 1 to 1440"},
      {{"--from", "18:00"}, "--from and --to: give both"},
      {{"--from", "18:00", "--to", "18:00"}, "--from and --to: the window is empty"},
      {{"--from", "18:00", "--to", "20:00", "--at", "19:00"},
       "--from/--to is a time of its own: not with --at, --now or --soon"},
      {{"--from", "Caturday 18:00", "--to", "20:00"},
       "--from 'Caturday 18:00': not a time \"[DAY ]HH:MM\"; the day is one of Mon Tue Wed Thu Fri Sat Sun"},
      {{"--tz", "Europe/Berlin", "--local"}, "--tz and --local: give one"},
      {{"--tz", "Europe/Berlin"},
       "--tz 'Europe/Berlin': no time zone data; set TZDIR to a folder of zoneinfo files (the tz database, "
       "compiled)"},
  };
  for (const Case& c : cases) {
    // The country names and suggestions come from the sample installation, which has to be named
    // because the default one does not exist.
    Args args = {"now", "--install-dir", TheEnv().root()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    Outcome o = Frqdb(args);
    EXPECT_EQ(o.status, kExitTrouble) << shown;
    // The whole error text is compared, so an extra warning or a second line fails the test as
    // well.
    EXPECT_EQ(o.err, std::string("frqdb now: ") + c.said + "\n") << shown;
    EXPECT_EQ(o.out, "") << shown;
  }
  // The two lists' spellings of one language find the same records, in both.
  Outcome persian = Frqdb({"export", Sked(), Tower(), "--install-dir", TheEnv().root(), "--language",
                           "Persian", "--to", "csv", "-o", Path("tmp/persian.csv")});
  // The small first letter also shows that letter case does not matter in a language name.
  Outcome farsi = Frqdb({"export", Sked(), Tower(), "--install-dir", TheEnv().root(), "--language",
                         "farsi", "--to", "csv", "-o", Path("tmp/farsi.csv")});
  ASSERT_EQ(persian.status, kExitOk) << persian.err;
  ASSERT_EQ(farsi.status, kExitOk) << farsi.err;
  const std::string rows = TheEnv().ReadFile(Path("tmp/persian.csv"));
  // Equal files mean that both names select the same records in the same order. Each record still
  // keeps its own list's spelling, as the next two checks show.
  EXPECT_EQ(rows, TheEnv().ReadFile(Path("tmp/farsi.csv")));
  EXPECT_NE(rows.find(",Persian,"), std::string::npos) << rows;  // the schedule list's records
  EXPECT_NE(rows.find(",Farsi,"), std::string::npos) << rows;    // the medium-wave list's
}

// Whatever the bytes after a header, every command ends with a status and a
// message instead of a crash: random records, cut at random lengths.
TEST_F(SampleDatabases, RandomRecordsNeverCrash) {
  Tmp tmp;
  // A real header gets the file past the checks on its start, so the random bytes reach the code
  // that reads records.
  const std::string header = TheEnv().ReadFile(Sked()).substr(0, 348);
  // The seed is fixed so that a failing round comes back on the next run.
  uint32_t seed = 12345;
  // A linear congruential generator modulo 2^32. It hands out the upper 16 bits, 0 to 65535,
  // because the low bits of such a generator repeat after short periods.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  for (int round = 0; round < 40; ++round) {
    std::string bytes = header;
    // Even rounds have 0 to 5 whole records. Odd rounds add 0 to 347 bytes, which usually leaves a
    // cut record but can be 0, so the checks below go by the length and not by the round.
    const size_t length = 348 * (next() % 6) + (round % 2 == 0 ? 0 : next() % 348);
    for (size_t i = 0; i < length; ++i) bytes += static_cast<char>(next() & 0xFF);
    TheEnv().WriteFile(tmp.Sub("r.bin"), bytes);
    for (const Args& args : {Args{"dump", tmp.Sub("r.bin"), "--format", "json"},
                             Args{"dump", tmp.Sub("r.bin"), "--format", "csv"},
                             Args{"dump", tmp.Sub("r.bin")}, Args{"stats", tmp.Sub("r.bin")},
                             Args{"diff", Sked(), tmp.Sub("r.bin")},
                             Args{"map", tmp.Sub("r.bin"), "--install-dir", TheEnv().root(), "-o",
                                  tmp.Sub("r.svg")}}) {
      Outcome o = Frqdb(args);
      if (length % 348 == 0) {
        // With whole records any content is acceptable: diff may say that the records differ, but
        // no command may call the file unreadable.
        EXPECT_NE(o.status, kExitTrouble) << args[0] << " round " << round << ": " << o.err;
        // The header is intact, so its title must appear in all three formats however odd the
        // records after it are.
        if (args[0] == "dump") {
          EXPECT_NE(o.out.find("FrqData0C YSKE Source List"), std::string::npos) << round;
        }
      } else {
        // A cut record makes the whole file unusable for every command, even when whole records
        // come before it.
        EXPECT_EQ(o.status, kExitTrouble) << args[0] << " round " << round;
        EXPECT_TRUE(o.err.find("truncated") != std::string::npos ||
                    o.err.find("wrong record size") != std::string::npos)
            << args[0] << " round " << round << ": " << o.err;
      }
    }
  }
}

}  // namespace
}  // namespace zw::tool
