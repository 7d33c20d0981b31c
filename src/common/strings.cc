/*
 * Trims, copies, recases and cuts NUL-terminated text in the caller's buffer. Only CopyBounded
 * needs a capacity, since the others never lengthen the text.
 */
#include "common/strings.h"

#include <cstring>

namespace zw {

namespace {
bool IsTrailingSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
}  // namespace

size_t TrimRight(char* s) {
  size_t n = std::strlen(s);
  while (n > 0 && IsTrailingSpace(s[n - 1])) --n;
  s[n] = '\0';
  return n;
}

size_t TrimRightSlash(char* s) {
  // Slashes and whitespace may be mixed: "a/ /" becomes "a".
  size_t n = std::strlen(s);
  while (n > 0 && (IsTrailingSpace(s[n - 1]) || s[n - 1] == '/')) --n;
  s[n] = '\0';
  return n;
}

size_t TrimBoth(char* s) {
  size_t n = TrimRight(s);
  size_t lead = 0;
  while (lead < n && s[lead] == ' ') ++lead;
  // The ranges overlap, hence memmove; the extra byte is the terminator. For "  ab", n is 4 and
  // lead 2, so 3 bytes move.
  if (lead > 0) std::memmove(s, s + lead, n - lead + 1);
  return n - lead;
}

size_t CopyBounded(char* dst, size_t cap, std::string_view src) {
  if (cap == 0) return 0;
  size_t n = src.size() < cap - 1 ? src.size() : cap - 1;
  // An empty view may have no data pointer, which memchr and memcpy refuse.
  if (n > 0) {
    // Stopping at an embedded NUL keeps the returned length equal to strlen(dst).
    if (const void* zero = std::memchr(src.data(), '\0', n)) n = static_cast<size_t>(static_cast<const char*>(zero) - src.data());
    std::memcpy(dst, src.data(), n);
  }
  dst[n] = '\0';
  return n;
}

void AsciiUpperInPlace(char* s) {
  for (; *s; ++s) *s = AsciiUpper(*s);
}

void AsciiLowerInPlace(char* s) {
  for (; *s; ++s) *s = AsciiLower(*s);
}

bool CutAt(char* s, const char* needle) {
  // An empty needle matches at the start and so empties s.
  char* p = std::strstr(s, needle);
  if (p == nullptr) return false;
  *p = '\0';
  return true;
}

}  // namespace zw
