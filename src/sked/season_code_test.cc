/*
 * Runs DeriveSeasonCodes over a table of addresses and compares both forms of the code, including
 * an address too short to hold one and a first character that is no letter.
 */
#include "sked/season_code.h"

#include <gtest/gtest.h>

#include <string>

namespace zw {
namespace {

struct SeasonCase {
  const char* address;
  const char* asIs;
  const char* code;
};

class SeasonCodeFromAddress : public ::testing::TestWithParam<SeasonCase> {};

TEST_P(SeasonCodeFromAddress, TakesTheThreeCharactersBeforeTheLastFour) {
  SeasonCodes s = DeriveSeasonCodes(GetParam().address);
  EXPECT_EQ(std::string(s.seasonCodeAsIs), GetParam().asIs);
  EXPECT_EQ(std::string(s.seasonCode), GetParam().code);
  // Three characters are copied into arrays of four; the last must stay zero, as the comparisons
  // above read up to it.
  EXPECT_EQ(s.seasonCodeAsIs[3], '\0');
  EXPECT_EQ(s.seasonCode[3], '\0');
}

// The literal "\x0F" "12" is split because a hex escape would take the following digits as its
// own.
INSTANTIATE_TEST_SUITE_P(
    Addresses, SeasonCodeFromAddress,
    ::testing::Values(SeasonCase{"http://www.yske.example/ndxc/is/bib12.txt", "b12", "B12"},
                      SeasonCase{"http://lists.example/sked/a13.txt", "a13", "A13"},
                      SeasonCase{"http://lists.example/B09.txt", "B09", "B09"},
                      // Not a letter: masked all the same ('/' becomes 0x0F).
                      SeasonCase{"http://lists.example//12.txt", "/12", "\x0F" "12"},
                      SeasonCase{"abc.txt", "abc", "Abc"},
                      // Too short for a code: both empty.
                      SeasonCase{"a.txt", "", ""}, SeasonCase{"", "", ""}));

}  // namespace
}  // namespace zw
