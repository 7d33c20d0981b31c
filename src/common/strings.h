// Text helpers for zero-terminated single-byte strings inside fixed fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zw {

/// Cuts trailing tabs, line feeds, carriage returns and blanks in place;
/// returns the new length.
size_t TrimRight(char* s);
/// As TrimRight, and also cuts trailing '/'.
size_t TrimRightSlash(char* s);
/// TrimRight, then removes leading blanks (blanks only, not tabs).
size_t TrimBoth(char* s);

/// The one way a text goes into a fixed field: copies at most cap - 1 bytes of
/// src (stopping at a zero byte inside src) and terminates. Returns the length.
size_t CopyBounded(char* dst, size_t cap, std::string_view src);

template <size_t N>
size_t CopyField(char (&dst)[N], std::string_view src) {
  return CopyBounded(dst, N, src);
}

/// Length of a text in a field of cap bytes that may lack its terminator.
inline size_t FieldLength(const char* s, size_t cap) {
  size_t n = 0;
  while (n < cap && s[n] != '\0') ++n;
  return n;
}

template <size_t N>
std::string_view FieldView(const char (&field)[N]) {
  return std::string_view(field, FieldLength(field, N));
}

/// ASCII-only case mapping (no locale).
inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
void AsciiUpperInPlace(char* s);
void AsciiLowerInPlace(char* s);

/// Ends the text at the first occurrence of needle; returns true when found.
bool CutAt(char* s, const char* needle);

}  // namespace zw
