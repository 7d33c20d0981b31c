/*
 * Checks the parsing and lookup of administration codes on small texts held in an in-memory
 * environment. A helper writes the text where the loader expects it and returns the loaded list;
 * the tests then inspect entries, slots and lookup results. The last test also loads into a list
 * that is already filled, to see that nothing old survives.
 */
#include "refdata/adm_list.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/mem_env.h"

namespace zw {
namespace {

AdmList Load(const std::string& text) {
  testing::MemEnv env;
  env.WriteFile(env.Sub("InputList/ADM-List.txt"), text);
  AdmList list;
  LoadAdmList(env, env.root(), list);
  return list;
}

TEST(AdmList, ReadsColumns) {
  AdmList list = Load(
      "/ comment\n"
      "D   000 Germany  \r\n"
      "usa 001 United States\n"
      "xyz 002 " + std::string(60, 'n') + "\n");
  // Four lines give three entries, as the comment line is dropped before it takes a position.
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_STREQ(list.entries[0].code, "d  ");
  EXPECT_STREQ(list.entries[0].name, "Germany");
  EXPECT_STREQ(list.entries[1].code, "usa");
  // The 60 letters are cut to the 46 that the name column holds.
  EXPECT_EQ(std::string(list.entries[2].name), std::string(46, 'n'));
  EXPECT_EQ(list.admSlots[1], 1);
  EXPECT_EQ(list.admSlots[2], 2);
  // The lookup returns a pointer into the list's own vector, so it is valid only while that vector
  // is unchanged.
  EXPECT_EQ(FindAdmByCode(list, "usa"), &list.entries[1]);
  EXPECT_EQ(FindAdmByCode(list, "d  "), &list.entries[0]);
  EXPECT_EQ(FindAdmByCode(list, "d"), nullptr);    // whole-string equality
  EXPECT_EQ(FindAdmByCode(list, "USA"), nullptr);  // case-sensitive
}

TEST(AdmList, NumbersWrapModulo256) {
  AdmList list = Load(
      "aaa 300 A\n"
      "bbb  -1 B\n"
      "ccc 256 C\n");
  EXPECT_EQ(list.admSlots[44], 44);
  EXPECT_EQ(list.admSlots[255], 255);
  // 256 wraps to 0, and storing 0 in slot 0 looks the same as unset; the lookup tries position 0
  // without asking the slot.
  EXPECT_EQ(list.admSlots[0], 0);
  for (int v : {1, 2, 43, 45, 254}) EXPECT_EQ(list.admSlots[v], 0) << v;
}

TEST(AdmList, ShortLinesAreSkipped) {
  // 7 characters or fewer (line feed not counted) do not reach the name.
  AdmList list = Load(
      "\n"
      "aaa 001\n"
      "bbb 002 \n"
      "ccc 003 Third\n");
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_STREQ(list.entries[0].code, "bbb");
  EXPECT_STREQ(list.entries[0].name, "");
  EXPECT_STREQ(list.entries[1].code, "ccc");
  // The 7-character line is skipped before its number is read, so it sets no slot either.
  EXPECT_EQ(list.admSlots[1], 0);
}

TEST(AdmList, VisitingOrder) {
  {
    SCOPED_TRACE("numbered 1..N in file order: every entry visited");
    AdmList list = Load("aaa 001 A\nbbb 002 B\nccc 003 C\n");
    EXPECT_STREQ(FindAdmByCode(list, "aaa")->name, "A");
    EXPECT_STREQ(FindAdmByCode(list, "bbb")->name, "B");
    EXPECT_STREQ(FindAdmByCode(list, "ccc")->name, "C");
  }
  {
    SCOPED_TRACE("numbered 10, 20, 30: only position 0 is ever visited");
    // Slots 10, 20 and 30 lead past the last position, 2.
    AdmList list = Load("aaa 010 A\nbbb 020 B\nccc 030 C\n");
    EXPECT_STREQ(FindAdmByCode(list, "aaa")->name, "A");
    EXPECT_EQ(FindAdmByCode(list, "bbb"), nullptr);
    EXPECT_EQ(FindAdmByCode(list, "ccc"), nullptr);
  }
  {
    SCOPED_TRACE("slots decide, whatever number the visited line carries");
    // Lines carry 0, 3, 0, 5, 1: slots 1, 3 and 5 are set, so positions 0,
    // 1 and 3 are visited (5 lies past the last position).
    AdmList list = Load("aaa 000 A\ndup 003 D1\nccc 000 C\nddd 005 D\neee 001 E\n");
    EXPECT_STREQ(FindAdmByCode(list, "dup")->name, "D1");
    EXPECT_STREQ(FindAdmByCode(list, "ddd")->name, "D");
    EXPECT_EQ(FindAdmByCode(list, "ccc"), nullptr);  // position 2: slot 2 unset
    EXPECT_EQ(FindAdmByCode(list, "eee"), nullptr);  // position 4: slot 4 unset
  }
  {
    SCOPED_TRACE("two lines with one code: the first visited wins");
    // Position 0 is tried before slot 1 is looked at.
    AdmList list = Load("dup 000 First\ndup 001 Second\n");
    EXPECT_STREQ(FindAdmByCode(list, "dup")->name, "First");
  }
}

TEST(AdmList, MissingAndEmptyFiles) {
  testing::MemEnv env;
  AdmList list = Load("aaa 001 A\n");
  // The loader clears the list before it opens the file.
  LoadAdmList(env, env.root(), list);  // no file: the list is emptied
  EXPECT_TRUE(list.entries.empty());
  EXPECT_EQ(list.admSlots[1], 0);
  EXPECT_EQ(FindAdmByCode(list, "aaa"), nullptr);
  EXPECT_EQ(FindAdmByCode(Load(""), "   "), nullptr);
}

}  // namespace
}  // namespace zw
