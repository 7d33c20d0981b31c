// Locale-free readers of the numbers in the lists' text fields, with the
// results of the C runtime's strtol/strtod for decimal text:
//
//   "  -42x"   -> -42          "33.85" -> 33.85 (correctly rounded)
//   "1.5e3"    -> 1500.0       "1.5e"  -> 1.5   (the 'e' is not read)
//   "0x1A", "inf", "nan" -> 0.0
#include "common/numbers.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace zw {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Position of the first character after leading white space and one sign;
// *negative tells the sign.
size_t SkipSpaceAndSign(std::string_view t, bool* negative) {
  size_t i = 0;
  while (i < t.size() && IsSpace(t[i])) ++i;
  *negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    *negative = t[i] == '-';
    ++i;
  }
  return i;
}

}  // namespace

int32_t ReadDecimalInt(std::string_view text) {
  bool negative;
  size_t i = SkipSpaceAndSign(text, &negative);
  // Accumulate as a negative number, so that INT32_MIN fits.
  int64_t v = 0;
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    v = v * 10 - (text[i] - '0');
    if (v < kMin) v = kMin - 1;  // saturated; stays below the range
  }
  if (negative) return v < kMin ? std::numeric_limits<int32_t>::min() : static_cast<int32_t>(v);
  if (-v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(-v);
}

double ReadDecimalNumber(std::string_view text) {
  bool negative;
  size_t i = SkipSpaceAndSign(text, &negative);
  // Hexadecimal forms are not read (strtod would read them).
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    return 0.0;
  }

  // Significant digits (leading zeros dropped) and the decimal exponent of
  // the last of them: value = digits x 10^exp10.
  std::string digits;
  int64_t exp10 = 0;
  bool anyDigit = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    anyDigit = true;
    if (digits.empty() && text[i] == '0') continue;
    digits.push_back(text[i]);
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      anyDigit = true;
      --exp10;
      if (digits.empty() && text[i] == '0') continue;
      digits.push_back(text[i]);
    }
  }
  if (!anyDigit) return 0.0;  // also "inf", "nan", "."

  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    bool expNegative = false;
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      expNegative = text[j] == '-';
      ++j;
    }
    if (j < text.size() && IsDigit(text[j])) {
      int64_t e = 0;
      for (; j < text.size() && IsDigit(text[j]); ++j) {
        if (e < 100000000) e = e * 10 + (text[j] - '0');  // far past any double
      }
      exp10 += expNegative ? -e : e;
    }
  }

  double value = 0.0;
  if (!digits.empty()) {
    // Beyond these bounds the value is certainly out of the double range.
    const int64_t magnitude = exp10 + static_cast<int64_t>(digits.size());  // 10^(m-1) <= v < 10^m
    if (magnitude > 400) {
      value = std::numeric_limits<double>::infinity();
    } else if (magnitude < -400) {
      value = 0.0;
    } else {
      std::string exact = digits + "e" + std::to_string(exp10);
      auto res = std::from_chars(exact.data(), exact.data() + exact.size(), value,
                                 std::chars_format::scientific);
      if (res.ec == std::errc::result_out_of_range) {
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
      } else if (res.ec != std::errc()) {
        value = 0.0;
      }
    }
  }
  return negative ? -value : value;
}

}  // namespace zw
