#include "refdata/code_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testing/mem_env.h"

namespace zw {
namespace {

CodeList Load(const std::string& text, int capacity) {
  testing::MemEnv env;
  std::string path = env.Sub("Data/List.txt");
  env.WriteFile(path, text);
  CodeList list;
  LoadCodeList(env, path, capacity, list);
  return list;
}

std::vector<uint16_t> Index(std::initializer_list<uint16_t> v) { return v; }

TEST(CodeList, ReadsColumnsAndLowerCasesCodes) {
  CodeList list = Load(
      "/ comment line 001 Not a language\r\n"
      "DEU DE 276 Germany   \t\r\n"
      "fra fr 250 France|extra columns are read into the name up to 60\n"
      "Xy  Z   7 Short codes\n"
      "abc de 1234 Wide number\n"
      "usa us 840 " + std::string(60, 'N') + "\n",
      1000);
  ASSERT_EQ(list.capacity(), 1000);
  const CodeListEntry& de = list.entries[276];
  EXPECT_STREQ(de.code3, "deu");
  EXPECT_STREQ(de.code2, "de");
  EXPECT_STREQ(de.name, "Germany");  // trailing blanks, tab, CR removed
  EXPECT_EQ(de.number, 276);
    // Columns 11-60 only, then the trailing blank of the cut is trimmed.
  EXPECT_STREQ(list.entries[250].name, "France|extra columns are read into the name up to");
  EXPECT_STREQ(list.entries[7].code3, "xy ");
  EXPECT_STREQ(list.entries[7].code2, "z ");
  // Only columns 7-9 are the number; column 10 is skipped, the name keeps
  // its leading blank.
  EXPECT_STREQ(list.entries[123].name, " Wide number");
  EXPECT_EQ(std::string(list.entries[840].name), std::string(50, 'N'));
  EXPECT_EQ(list.entries[0].name[0], '\0');  // the comment did not land in entry 0
  EXPECT_EQ(list.nameIndex, Index({123, 250, 276, 840, 7}));
}

TEST(CodeList, NumbersOutOfRangeLandInEntryZeroAndLaterLinesReplace) {
  CodeList list = Load(
      "aaa aa   7 Seven\n"
      "bbb bb 512 Beyond capacity\n"
      "ccc cc   7 Seven again\n"
      "ddd dd  -1 Negative\n"
      "eee ee xyz Not numeric\n",
      500);
  EXPECT_STREQ(list.entries[7].name, "Seven again");
  EXPECT_STREQ(list.entries[7].code3, "ccc");
  // 512, -1 and "xyz" all go to entry 0; the last one stays.
  EXPECT_STREQ(list.entries[0].name, "Not numeric");
  EXPECT_EQ(list.entries[0].number, 0);
  EXPECT_EQ(list.nameIndex, Index({0, 7}));
}

TEST(CodeList, ShortLinesAreSkipped) {
  // 10 characters (line feed not counted) do not reach the name column.
  CodeList list = Load(
      "aaa aa   5 Five\n"
      "\n"
      "\r\n"
      "bbb bb   5\n"
      "ccc cc   6 \n"
      "x\n",
      500);
  EXPECT_STREQ(list.entries[5].name, "Five");
  EXPECT_STREQ(list.entries[5].code3, "aaa");
  EXPECT_STREQ(list.entries[0].code3, "");  // blank lines never reach entry 0
  // 11 characters: read, with an empty name, so entry 6 is not indexed.
  EXPECT_STREQ(list.entries[6].code3, "ccc");
  EXPECT_EQ(list.nameIndex, Index({5}));
}

TEST(CodeList, NameIndexOrder) {
  CodeList list = Load(
      "zzz zz   0 Zulu\n"
      "aaa aa  30 Same\n"
      "bbb bb  12 Same\n"
      "ccc cc   3 alpha\n"
      "ddd dd   4 Beta\n"
      "eee ee   5 \xC4sth\n"  // a high byte sorts after ASCII letters
      "fff ff   6 Same\n",
      500);
  // Entry 0 first whatever its name; then by name as unsigned bytes, upper
  // case before lower case, equal names in increasing number.
  EXPECT_EQ(list.nameIndex, Index({0, 4, 6, 12, 30, 3, 5}));
}

TEST(CodeList, LookUpsTakeTheFirstInNameOrder) {
  CodeList list = Load(
      "aaa aa  30 Same\n"
      "bbb bb  12 Same\n"
      "dup xx  20 Zeta\n"
      "dup yy  21 Alpha\n"
      "qqq zz  40 Other\n"
      "rrr zz  41 Another\n",
      1000);
  EXPECT_EQ(list.FindByName("Same")->number, 12);
  EXPECT_EQ(list.FindByCode3("dup")->number, 21);  // Alpha sorts before Zeta
  EXPECT_EQ(list.FindByCode2('z', 'z')->number, 41);
  EXPECT_EQ(list.FindByName("same"), nullptr);     // case-sensitive
  EXPECT_EQ(list.FindByName("Sam"), nullptr);      // no prefix match
  EXPECT_EQ(list.FindByCode3("du"), nullptr);
  EXPECT_EQ(list.FindByCode2('z', 'y'), nullptr);
  EXPECT_EQ(list.FindByName(""), nullptr);         // unnamed entries are not found
}

TEST(CodeList, EntryZeroWinsANameItShares) {
  CodeList list = Load(
      "aaa aa  30 Same\n"
      "bbb bb 999 Same\n",
      500);
  char text[] = "Same";
  EXPECT_EQ(FindLanguageByName(list, text), 0);
  EXPECT_EQ(list.FindByName("Same"), &list.entries[0]);
}

TEST(CodeList, MissingFile) {
  testing::MemEnv env;
  CodeList list(3);
  list.nameIndex.push_back(1);
  LoadCodeList(env, env.Sub("none.txt"), 500, list);
  EXPECT_EQ(list.capacity(), 500);
  EXPECT_TRUE(list.nameIndex.empty());
  char text[] = "English";
  EXPECT_EQ(FindLanguageByName(list, text), 0);
  char out[25] = "unchanged";
  EXPECT_EQ(FindLanguageByShortCode(list, "en", out), 0);
  EXPECT_STREQ(out, "unchanged");
}

TEST(CodeList, ReloadEmptiesTheList) {
  CodeList list = Load("aaa aa   9 Nine\n", 500);
  testing::MemEnv env;
  env.WriteFile(env.Sub("b.txt"), "bbb bb   8 Eight\n");
  LoadCodeList(env, env.Sub("b.txt"), 100, list);
  EXPECT_EQ(list.capacity(), 100);
  EXPECT_EQ(list.entries[9].name[0], '\0');
  EXPECT_EQ(list.nameIndex, Index({8}));
}

TEST(FindLanguageByName, RemovesOneTrailingComma) {
  CodeList list = Load("eng en  12 English\nger de  20 German,\n", 500);
  struct Case {
    const char* text;
    int number;
    const char* after;
  } cases[] = {
      {"English", 12, "English"},
      {"English,", 12, "English"},
      {"English,,", 0, "English,"},  // looked up with one comma still there
      {"German,,", 20, "German,"},
      {"english", 0, "english"},
      {"", 0, ""},
      {",", 0, ""},
  };
  for (const Case& c : cases) {
    char text[32];
    std::strcpy(text, c.text);
    EXPECT_EQ(FindLanguageByName(list, text), c.number) << c.text;
    EXPECT_STREQ(text, c.after) << c.text;
  }
}

TEST(FindLanguageByShortCode, CopiesAtMost24Characters) {
  CodeList list = Load(
      "eng en  12 English\n"
      "xxx lo  13 " + std::string("Abcdefghijklmnopqrstuvwxyz1234") + "\n",
      500);
  char out[25];
  std::memset(out, '#', sizeof(out));
  EXPECT_EQ(FindLanguageByShortCode(list, "lo", out), 13);
  EXPECT_STREQ(out, "Abcdefghijklmnopqrstuvwx");
  EXPECT_EQ(FindLanguageByShortCode(list, "en", out), 12);
  EXPECT_STREQ(out, "English");
  EXPECT_EQ(FindLanguageByShortCode(list, "EN", out), 0);
  EXPECT_STREQ(out, "English");
}

}  // namespace
}  // namespace zw
