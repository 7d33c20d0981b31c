/*
 * Converts between UTF-8, code points and code page 1252. DecodeAt is the one strict UTF-8 reader,
 * and it moves the position only on success. Its callers rely on that to deal with a malformed
 * byte in their own way: refuse the text, put a question mark, or read the byte as code page 1252.
 */
#include "common/cp1252.h"

#include <cstdint>

namespace zw {

namespace {

// 0x80..0x9F; 0 where the code page assigns no character.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

// Length of the UTF-8 sequence that starts with lead, 0 when lead cannot start one.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because they could only start overlong forms of characters below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes the sequence at bytes[i]; false when it is malformed.
bool DecodeAt(std::string_view bytes, size_t& i, char32_t* out) {
  const unsigned char lead = static_cast<unsigned char>(bytes[i]);
  const int n = SequenceLength(lead);
  // The length is checked before any further byte is read, so a sequence cut off by the end of the
  // text is malformed.
  if (n == 0 || i + static_cast<size_t>(n) > bytes.size()) return false;
  if (n == 1) {
    *out = lead;
    ++i;
    return true;
  }
  // Keeps the lead byte's payload: five bits for two bytes, four for three, three for four. E2 82
  // AC gives 2, then 0x82, then 0x20AC.
  char32_t c = lead & (0x7F >> n);
  for (int k = 1; k < n; ++k) {
    const unsigned char b = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) return false;
    c = (c << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses values that a shorter sequence could hold, those above the Unicode range, and
  // surrogates.
  if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  *out = c;
  i += static_cast<size_t>(n);
  return true;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  char32_t c;
  while (i < bytes.size())
    if (!DecodeAt(bytes, i, &c)) return false;
  return true;
}

std::u32string DecodeUtf8(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    char32_t c;
    if (!DecodeAt(bytes, i, &c)) {
      c = U'?';
      // Skips one byte only, so a valid character right after a bad byte is still found.
      ++i;
    }
    out.push_back(c);
  }
  return out;
}

char ToCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int k = 0; k < 32; ++k) {
    // An unassigned byte stands for the code point of the same value, as in FromCp1252, so 0x81
    // survives the way there and back.
    const char32_t mapped = kHigh[k] != 0 ? kHigh[k] : static_cast<char32_t>(0x80 + k);
    if (mapped == c) return static_cast<char>(0x80 + k);
  }
  return '?';
}

char32_t FromCp1252(unsigned char b) {
  if (b < 0x80 || b >= 0xA0) return b;
  const char16_t mapped = kHigh[b - 0x80];
  return mapped != 0 ? mapped : b;
}

// Expects a code point of at most 0x10FFFF. 0xE9 becomes C3 A9: the upper bits 3 go into the lead,
// the lower six, 0x29, into the second byte.
void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char b : text) AppendUtf8(FromCp1252(static_cast<unsigned char>(b)), &out);
  return out;
}

// The position must lie inside the text. A lone E9 before a space is no UTF-8 and is read as
// U+00E9, one byte on.
char32_t NextUtf8OrCp1252(std::string_view text, size_t* at) {
  char32_t c;
  if (DecodeAt(text, *at, &c)) return c;
  return FromCp1252(static_cast<unsigned char>(text[(*at)++]));
}

size_t Utf8Length(std::string_view text) {
  size_t n = 0;
  // The call moves the position; the loop itself only counts characters.
  for (size_t at = 0; at < text.size(); ++n) NextUtf8OrCp1252(text, &at);
  return n;
}

// Counts characters, not bytes, so the cut never splits a valid sequence; a text of fewer than n
// comes back whole.
std::string Utf8Prefix(std::string_view text, size_t n) {
  size_t at = 0;
  for (size_t k = 0; k < n && at < text.size(); ++k) NextUtf8OrCp1252(text, &at);
  return std::string(text.substr(0, at));
}

}  // namespace zw
