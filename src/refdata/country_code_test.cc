#include "refdata/country_code.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/mem_env.h"

namespace zw {
namespace {

class CountryCodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.WriteFile(env_.Sub("Data/CountryList.txt"),
                       "deu de 276 Germany\n"
                       "aut at 040 Austria\n"
                       "nzl nz 554 New Zealand\n"
                       "zzz zz 000 Nowhere\n"          // code3 found with number 0
                       "hol nl 528 Netherlands\n"
                       "arg ar 032 Argentina\n");
    env_.WriteFile(env_.Sub("InputList/ADM-List.txt"),
                       "hol 000 New Zealand\n"         // also a code3: list wins
                       "nz  001 New Zealand\n"
                       "oe  002 Austria\n"
                       "usa 003 United States\n"       // not in the country list
                       "hng 004 netherlands\n"         // spelt in another case
                       "oe  005 Germany\n"             // second line with code oe
                       "d   006 Austria\n"             // never reached: fixed table
                       "b   007 Argentina\n");
    LoadCodeList(env_, env_.Sub("Data/CountryList.txt"), kCountryListCapacity, countries_);
    LoadAdmList(env_, env_.root(), adm_);
  }
  int Resolve(const char* code) const { return ResolveCountryCode(code, countries_, adm_); }

  testing::MemEnv env_;
  CodeList countries_;
  AdmList adm_;
};

TEST_F(CountryCodeTest, FixedTableFirst) {
  struct Case {
    const char* code;
    int number;
  } cases[] = {
      {"d  ", 276}, {"   ", 0},   {"b  ", 76},  {"bio", 826}, {"f  ", 250}, {"i  ", 380},
      {"j  ", 392}, {"e  ", 724}, {"s  ", 752}, {"g  ", 826}, {"tks", 156}, {"tib", 156},
      {"ars", 682}, {"mra", 840}, {"asc", 826}, {"als", 840}, {"srb", 891}, {"ruv", 643},
      {"sui", 756}, {"kre", 408}, {"cva", 336},
      {"dxy", 0},     // "d" then no blank: looked up in the lists, not found
      {"d x", 276},   // only the first two characters are compared
      {"  x", 0},
      {"tksx", 156},  // characters after the compared ones are not looked at
  };
  for (const Case& c : cases) EXPECT_EQ(Resolve(c.code), c.number) << '"' << c.code << '"';
}

TEST_F(CountryCodeTest, ThenCountryListThenAdmList) {
  EXPECT_EQ(Resolve("deu"), 276);
  EXPECT_EQ(Resolve("aut"), 40);
  EXPECT_EQ(Resolve("hol"), 528);  // code3 of the country list; ADM never asked
  EXPECT_EQ(Resolve("zzz"), 0);    // found, and its number is 0
  EXPECT_EQ(Resolve("nz "), 554);  // ADM -> New Zealand -> 554
  EXPECT_EQ(Resolve("oe "), 40);   // first ADM line wins, its name alone is tried
  EXPECT_EQ(Resolve("usa"), 0);    // ADM name not in the country list
  EXPECT_EQ(Resolve("hng"), 0);    // name differs in letter case
  EXPECT_EQ(Resolve("xyz"), 0);    // nowhere
  EXPECT_EQ(Resolve("D  "), 0);    // upper case matches nothing
  EXPECT_EQ(Resolve("nz"), 0);     // whole-string equality: "nz" is not "nz "
  EXPECT_EQ(Resolve("d"), 0);      // not the fixed row "d ", and in no list
}

TEST(CountryCode, EmptyListsStillResolveTheFixedTable) {
  CodeList countries(kCountryListCapacity);
  AdmList adm;
  EXPECT_EQ(ResolveCountryCode("d  ", countries, adm), 276);
  EXPECT_EQ(ResolveCountryCode("cva", countries, adm), 336);
  EXPECT_EQ(ResolveCountryCode("deu", countries, adm), 0);
  EXPECT_EQ(ResolveCountryCode("", countries, adm), 0);
}

TEST(CountryCode, SingleCharacterCodeIsLookedUpWhole) {
  testing::MemEnv env;
  env.WriteFile(env.Sub("c.txt"), "d   dd 123 Dee\n");
  env.WriteFile(env.Sub("InputList/ADM-List.txt"), "q   000 Dee\n");
  CodeList countries;
  LoadCodeList(env, env.Sub("c.txt"), kCountryListCapacity, countries);
  AdmList adm;
  LoadAdmList(env, env.root(), adm);
  // The loader keeps the blanks of "d  ", so the text "d" finds nothing ...
  EXPECT_EQ(ResolveCountryCode("d", countries, adm), 0);
  // ... while a three-character code that no fixed row holds goes through.
  EXPECT_EQ(ResolveCountryCode("q  ", countries, adm), 123);
}

}  // namespace
}  // namespace zw
