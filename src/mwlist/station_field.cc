#include "mwlist/station_field.h"

#include <cstddef>

#include "common/strings.h"

namespace zw {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text read as a zero-terminated buffer: past its end every character is 0.
char At(std::string_view text, size_t i) { return i < text.size() ? text[i] : '\0'; }

// Characters up to a zero byte, from pos, at most n.
std::string_view Chars(std::string_view text, size_t pos, size_t n) {
  size_t len = 0;
  while (len < n && At(text, pos + len) != '\0') ++len;
  return len == 0 ? std::string_view() : text.substr(pos, len);
}

constexpr size_t kScanLength = 14;   // identifiers are shorter than this
constexpr size_t kDigitScanStop = 9;  // a digit token must stop before here
constexpr size_t kDigitTokenMax = 8;  // ... and is looked for in this many
constexpr size_t kCallSignMax = 14;
constexpr size_t kStationNameMax = 31;

}  // namespace

void SplitStationField(char (&stationName)[32], char (&callSign)[16], std::string_view text) {
  // 1. Scan for the end of a leading token.
  size_t tokenLen = kScanLength;
  int split = -1;  // no split position
  bool digitSeen = false;
  for (size_t i = 0; i < kScanLength; ++i) {
    char c = At(text, i);
    char next = At(text, i + 1);
    if (c == ',' || (c == ' ' && next == ',')) {
      split = static_cast<int>(i);
      tokenLen = i;
      break;
    }
    if (c == ' ' && !IsDigit(next)) {  // a blank before a word: no identifier
      tokenLen = i;
      break;
    }
    if (IsDigit(c)) digitSeen = true;
  }

  // 2. A short token with a digit ends at its first blank ("2GB Sydney").
  if (digitSeen && split <= 0 && tokenLen < kDigitScanStop) {
    tokenLen = kDigitTokenMax;
    for (size_t j = 0; j < kDigitTokenMax; ++j) {
      if (At(text, j) == ' ') {
        tokenLen = j;
        split = static_cast<int>(j);
        break;
      }
    }
  }

  if (split >= 1) {
    // 3. The token is the identifier; the name follows its separators.
    CopyBounded(callSign, kCallSignMax + 1, Chars(text, 0, tokenLen));
    size_t p = static_cast<size_t>(split);
    for (int k = 0; k < 3; ++k)
      if (At(text, p) == ',' || At(text, p) == ' ') ++p;
    CopyField(stationName, Chars(text, p, kStationNameMax));
  } else {
    // 4. No identifier.
    CopyField(stationName, Chars(text, 0, kStationNameMax));
  }
}

}  // namespace zw
