/*
 * Checks that the conversions between Windows-1252 and UTF-8 undo each other for all 256 byte
 * values, and that malformed sequences are rejected.
 */
#include "common/cp1252.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

TEST(Cp1252, EveryByteGoesToUtf8AndBack) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string utf8 = Cp1252ToUtf8(one);
    ASSERT_TRUE(IsValidUtf8(utf8)) << b;
    const std::u32string decoded = DecodeUtf8(utf8);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(ToCp1252(decoded[0]), one[0]) << b;
  }
  EXPECT_EQ(Cp1252ToUtf8("\x80\x9F\xE9"), "\xE2\x82\xAC\xC5\xB8\xC3\xA9");
  EXPECT_EQ(ToCp1252(U'\u0416'), '?');
  EXPECT_EQ(ToCp1252(U'\U0001F4FB'), '?');
}

TEST(Cp1252, MalformedUtf8IsTold) {
  EXPECT_TRUE(IsValidUtf8("plain \xC3\xA9 \xF0\x9F\x93\xBB"));
  // In order: bare Windows-1252 letters, an overlong slash, a surrogate, a cut-off sequence and a
  // value above U+10FFFF.
  for (const char* bad : {"\xE9t\xE9", "\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xF5\x80\x80\x80"})
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
}

}  // namespace
}  // namespace zw
