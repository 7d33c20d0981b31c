#include "common/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace zw {
namespace {

TEST(ReadDecimalInt, Cases) {
  struct Case {
    std::string text;
    int32_t value;
  } cases[] = {
      {"42", 42},
      {"  276 Germany", 276},
      {"\t\n\v\f\r7", 7},
      {"-1", -1},
      {"+12", 12},
      {"007", 7},
      {"12ab", 12},
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"- 5", 0},   // blank after the sign: no digits
      {"--5", 0},
      {"3.9", 3},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"99999999999999999999", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"-2147483649", std::numeric_limits<int32_t>::min()},
      {"-99999999999999999999", std::numeric_limits<int32_t>::min()},
      {std::string("1\0" "2", 3), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadDecimalInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadDecimalInt, StopsAtTheEndOfTheView) {
  const char field[] = "123456";
  EXPECT_EQ(ReadDecimalInt(std::string_view(field, 3)), 123);
}

TEST(ReadDecimalNumber, Cases) {
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"52.5", 52.5},
      {"  -1.25", -1.25},
      {"+3", 3.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"-.25x", -0.25},
      {"1.5e3", 1500.0},
      {"1.5E+3", 1500.0},
      {"25e-1", 2.5},
      {"1.5e", 1.5},     // exponent without digits: the number ends before 'e'
      {"1.5e+", 1.5},
      {"1.5e-x", 1.5},
      {"2e1.5", 20.0},
      {"", 0.0},
      {".", 0.0},
      {"-", 0.0},
      {"abc", 0.0},
      {"0x1A", 0.0},     // hexadecimal is not read
      {"-0X10", 0.0},
      {"inf", 0.0},
      {"-infinity", 0.0},
      {"nan", 0.0},
      {"0.000", 0.0},
      {"1,5", 1.0},      // no locale: the comma is not a decimal point
      {"1e-400", 0.0},
      {"0.1", 0.1},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
      {"0.000000000000000000000000000001234", 1.234e-30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadDecimalNumber(c.text), c.value) << '"' << c.text << '"';
  }
  EXPECT_TRUE(std::isinf(ReadDecimalNumber("1e400")));
  EXPECT_GT(ReadDecimalNumber("1e400"), 0.0);
  EXPECT_TRUE(std::isinf(ReadDecimalNumber("-1e99999999999999999999")));
  EXPECT_TRUE(std::signbit(ReadDecimalNumber("-0.0")));
}

// The readers multiply by 60 and truncate; a value off by one unit in the
// last place would move such products across an integer.
TEST(ReadDecimalNumber, CorrectlyRounded) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"33.85", 33.85},
      {"-118.4", -118.4},
      {"0.3", 0.3},
      {"2.675", 2.675},
      {"9007199254740993", 9007199254740992.0},  // halfway: rounds to even
      {"9007199254740993.0000000001", 9007199254740994.0},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadDecimalNumber(c.text), c.value) << c.text;
  EXPECT_EQ(static_cast<int>(ReadDecimalNumber("33.85") * -60), -2031);
  EXPECT_EQ(static_cast<int>(ReadDecimalNumber("52.5") * -60), -3150);
  EXPECT_EQ(static_cast<int>(ReadDecimalNumber("-1.25") * 60), -75);
}

// Random plain decimals of every length around the 15-digit and 10^22 limits
// of the short path, against the general conversion of the standard library
// (sign and leading zeros as written, bits compared).
TEST(ReadDecimalNumber, AsTheGeneralConversion) {
  std::mt19937 rng(3);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int k = 0; k < 200000; ++k) {
    std::string text;
    if (pick(0, 3) == 0) text += '-';
    const int whole = pick(0, 18), fraction = pick(0, 3) == 0 ? -1 : pick(0, 24);
    for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + (i == 0 && pick(0, 2) == 0 ? 0 : pick(0, 9)));
    if (fraction >= 0) {
      text += '.';
      for (int i = 0; i < fraction; ++i) text += static_cast<char>('0' + (pick(0, 3) == 0 ? 0 : pick(0, 9)));
    }
    if (pick(0, 4) == 0) text += "e" + std::to_string(pick(-30, 30));
    const size_t sign = text[0] == '-' ? 1 : 0;
    double expected = 0.0;
    const auto res = std::from_chars(text.data() + sign, text.data() + text.size(), expected);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) continue;  // no digits
    if (sign) expected = -expected;
    ASSERT_EQ(std::bit_cast<uint64_t>(ReadDecimalNumber(text)), std::bit_cast<uint64_t>(expected)) << text;
  }
}

TEST(ReadDecimalNumber, StopsAtTheEndOfTheView) {
  EXPECT_EQ(ReadDecimalNumber(std::string_view("12.345", 4)), 12.3);
  EXPECT_EQ(ReadDecimalNumber(std::string_view("1e5", 2)), 1.0);
}

}  // namespace
}  // namespace zw
