// Column readers of the MW list: fields are cut out of the line by character
// position; a position at or beyond the end of the line reads as empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zw {

/// The n characters of line at pos (fewer where the line ends), ending at a
/// zero byte.
std::string_view ColumnChars(std::string_view line, size_t pos, size_t n);

/// Copies the n characters at pos into dst and terminates them.
template <size_t N>
void FieldText(char (&dst)[N], std::string_view line, size_t pos, size_t n) {
  static_assert(N > 1);
  std::string_view s = ColumnChars(line, pos, n < N ? n : N - 1);
  for (size_t i = 0; i < s.size(); ++i) dst[i] = s[i];
  dst[s.size()] = '\0';
}

/// Decimal integer of the n characters at pos; 0 when they hold none.
int32_t FieldInt(std::string_view line, size_t pos, size_t n);

/// Decimal number of the n characters at pos, a comma counting as the decimal
/// point; 0.0 when they hold none.
double FieldReal(std::string_view line, size_t pos, size_t n);

}  // namespace zw
