// The host's character set, Windows-1252, and UTF-8: the records hold
// single-byte text, lists and tools may speak UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace zw {

/// True when bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

/// Decodes well-formed UTF-8 into code points; call IsValidUtf8 first.
std::u32string DecodeUtf8(std::string_view bytes);

/// The Windows-1252 byte of a code point, or '?' for one it lacks.
char ToCp1252(char32_t c);

/// The code point of a Windows-1252 byte (the five bytes that the code page
/// leaves unassigned stand for the C1 controls of the same number).
char32_t FromCp1252(unsigned char b);

/// Appends the UTF-8 form of a code point.
void AppendUtf8(char32_t c, std::string* out);

/// Windows-1252 text as UTF-8.
std::string Cp1252ToUtf8(std::string_view text);

/// Reads the code point of UTF-8 text at *at and moves past it; a byte that
/// starts no well-formed sequence is read as Windows-1252, so any bytes
/// decode to something.
char32_t NextUtf8OrCp1252(std::string_view text, size_t* at);

/// The number of code points of UTF-8 text (the columns it takes in a
/// terminal, for the scripts that the lists hold), read as NextUtf8OrCp1252 does.
size_t Utf8Length(std::string_view text);

/// The first n code points of UTF-8 text.
std::string Utf8Prefix(std::string_view text, size_t n);

}  // namespace zw
