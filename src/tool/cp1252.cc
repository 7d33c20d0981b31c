/*
 * Converts between Windows-1252 bytes, Unicode code points and UTF-8, and measures and cuts UTF-8
 * text by characters. Cp1252ToUtf8 maps each byte to a code point and appends its encoding.
 * Utf8Length and Utf8Prefix both step through text with NextCodePoint, so they agree on what one
 * character is, even in malformed text.
 */
#include "tool/cp1252.h"

namespace zw::tool {

namespace {

// Windows-1252 0x80-0x9F.
constexpr char32_t kHigh[32] = {
    //  0        1        2        3        4        5        6        7
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80 € . ‚ ƒ „ … † ‡
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88 ˆ ‰ Š ‹ Œ . Ž .
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90 . ‘ ’ “ ” • – —
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98 ˜ ™ š › œ . ž Ÿ
};

}  // namespace

// Outside 0x80-0x9F a byte is its own code point. The table also keeps its five unassigned bytes,
// such as 0x81, as themselves.
char32_t Cp1252CodePoint(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : char32_t{byte};
}

// Does not check cp: surrogates and values past U+10FFFF are encoded as they come.
void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) AppendUtf8(Cp1252CodePoint(c), out);
  return out;
}

char32_t NextCodePoint(std::string_view text, size_t* at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(*at);
  // Counts the continuation bytes the lead announces. C0, C1 and F5 upwards never start valid
  // UTF-8.
  const int more = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 && lead <= 0xEF ? 2
                   : lead >= 0xC2 && lead <= 0xDF                    ? 1
                                                                     : 0;
  if (more == 0 || *at + more >= text.size()) {  // ASCII, or no sequence
    ++*at;
    return Cp1252CodePoint(lead);
  }
  // Keeps the lead's payload bits: five, four or three for one, two or three further bytes.
  char32_t cp = lead & (0x3F >> more);
  for (int k = 1; k <= more; ++k) {
    if ((byte(*at + k) & 0xC0) != 0x80) {
      ++*at;
      return Cp1252CodePoint(lead);
    }
    cp = (cp << 6) | (byte(*at + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are no UTF-8.
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  // E0 80 80 gives 0, below the 0x800 that three bytes need, so only E0 is consumed, as
  // Windows-1252.
  if (cp < kLeast[more] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    ++*at;
    return Cp1252CodePoint(lead);
  }
  *at += static_cast<size_t>(more) + 1;
  return cp;
}

size_t Utf8Length(std::string_view text) {
  size_t n = 0;
  // Ends because each call advances at least one byte.
  for (size_t at = 0; at < text.size(); ++n) NextCodePoint(text, &at);
  return n;
}

std::string Utf8Prefix(std::string_view text, size_t n) {
  size_t at = 0;
  for (size_t k = 0; k < n && at < text.size(); ++k) NextCodePoint(text, &at);
  return std::string(text.substr(0, at));
}

}  // namespace zw::tool
