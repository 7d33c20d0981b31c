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

namespace {

// Exactly representable powers of ten.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common short numbers without the general conversion: with at most 15
// significant digits the digits form an exact double D, and for |exp10| <= 22
// so does 10^|exp10|, so that D * 10^exp10 or D / 10^-exp10 is one correctly
// rounded operation, the value the general conversion gives. False for the
// other forms (and hexadecimal), which are left to it. Reads as
// ReadDecimalNumber does.
bool ReadShortDecimal(std::string_view text, double* value) {
  bool negative;
  size_t i = SkipSpaceAndSign(text, &negative);
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) return false;
  uint64_t digits = 0;
  int count = 0;  // significant digits (leading zeros dropped)
  int64_t exp10 = 0;
  bool anyDigit = false;
  auto take = [&](char c) {
    anyDigit = true;
    if (count == 0 && c == '0') return;
    if (count < 16) digits = digits * 10 + static_cast<uint64_t>(c - '0');
    ++count;
  };
  for (; i < text.size() && IsDigit(text[i]); ++i) take(text[i]);
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      take(text[i]);
      --exp10;
    }
  }
  if (!anyDigit || count > 15) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      expNegative = text[j] == '-';
      ++j;
    }
    int64_t e = 0;
    for (; j < text.size() && IsDigit(text[j]); ++j) {
      if (e < 100000000) e = e * 10 + (text[j] - '0');
    }
    exp10 += expNegative ? -e : e;
  }
  if (exp10 < -22 || exp10 > 22) return false;
  const double d = static_cast<double>(digits);
  const double v = exp10 >= 0 ? d * kPowersOfTen[exp10] : d / kPowersOfTen[-exp10];
  *value = negative ? -v : v;
  return true;
}

}  // namespace

double ReadDecimalNumber(std::string_view text) {
  if (double v; ReadShortDecimal(text, &v)) return v;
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
