/*
 * Runs the text helpers on small stack buffers and compares what is left there with literals; the
 * trim inputs are loaded through CopyField, so a broken copy fails those cases too.
 */
#include "common/strings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zw {
namespace {

TEST(Strings, Trims) {
  struct Case {
    const char* in;
    const char* right;
    const char* slash;
    const char* both;
  } cases[] = {
      {"abc \t\r\n", "abc", "abc", "abc"},
      {"  abc  ", "  abc", "  abc", "abc"},
      {"\tabc", "\tabc", "\tabc", "\tabc"},  // TrimBoth removes leading blanks only
      {"abc/ /", "abc/ /", "abc", "abc/ /"},
      {" \t\r\n", "", "", ""},
      {"//", "//", "", "//"},
      {"", "", "", ""},
      {"a b", "a b", "a b", "a b"},
  };
  for (const Case& c : cases) {
    // The trims edit in place, so each gets its own copy of the input.
    char a[32], b[32], d[32];
    CopyField(a, c.in);
    CopyField(b, c.in);
    CopyField(d, c.in);
    EXPECT_EQ(TrimRight(a), std::strlen(c.right));
    EXPECT_STREQ(a, c.right) << '"' << c.in << '"';
    // Blanks and slashes may alternate: "abc/ /" loses '/', ' ' and '/' in turn, leaving "abc".
    TrimRightSlash(b);
    EXPECT_STREQ(b, c.slash) << '"' << c.in << '"';
    EXPECT_EQ(TrimBoth(d), std::strlen(c.both));
    EXPECT_STREQ(d, c.both) << '"' << c.in << '"';
  }
}

TEST(Strings, CopyCutsToFitAndStopsAtZero) {
  char f[4];
  // Without this fill, a missing terminator could pass unnoticed on a stray zero.
  std::memset(f, 'x', sizeof(f));
  EXPECT_EQ(CopyField(f, "abcdef"), 3u);
  EXPECT_STREQ(f, "abc");
  // The explicit 4 keeps the inner zero in the view; from the bare literal it would end after "a".
  EXPECT_EQ(CopyField(f, std::string_view("a\0bc", 4)), 1u);
  EXPECT_STREQ(f, "a");
  char unterminated[3] = {'a', 'b', 'c'};
  EXPECT_EQ(FieldView(unterminated), "abc");
  // An empty view without data (the sanitizer run catches a copy from it).
  EXPECT_EQ(CopyField(f, std::string_view()), 0u);
  EXPECT_STREQ(f, "");
}

TEST(Strings, CutAtAndCase) {
  char s[32] = "Radio (DRM) x";
  EXPECT_TRUE(CutAt(s, "(DRM)"));
  EXPECT_STREQ(s, "Radio ");
  // The first cut removed the needle.
  EXPECT_FALSE(CutAt(s, "(DRM)"));
  char t[16] = "aZ\xe4";
  AsciiUpperInPlace(t);
  EXPECT_STREQ(t, "AZ\xe4");  // only ASCII letters change
  AsciiLowerInPlace(t);
  EXPECT_STREQ(t, "az\xe4");
}

}  // namespace
}  // namespace zw
