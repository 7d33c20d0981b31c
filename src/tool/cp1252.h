// The records' texts and the host's lists are single-byte Windows-1252, the
// host's character set; frqdb shows them as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zw::tool {

/// The Unicode code point of a Windows-1252 byte. 0x00-0x7F and 0xA0-0xFF
/// are the same numbers; 0x80-0x9F are the printer's marks, quotes, dashes
/// and letters of the table; the five bytes that Windows-1252 leaves
/// undefined (0x81 0x8D 0x8F 0x90 0x9D) keep their C1 code point, as
/// Windows itself converts them, so that no two bytes read the same.
char32_t Cp1252CodePoint(unsigned char byte);

/// Appends the UTF-8 bytes of a code point.
void AppendUtf8(char32_t cp, std::string& out);

/// Windows-1252 bytes as UTF-8.
std::string Cp1252ToUtf8(std::string_view bytes);

/// Reads the next code point of UTF-8 text at *at and moves past it; a byte
/// that starts no well-formed sequence is read as Windows-1252, so any bytes
/// decode to something.
char32_t NextCodePoint(std::string_view text, size_t* at);

/// The number of code points of UTF-8 text (the columns it takes in a
/// terminal, for the scripts that the lists hold).
size_t Utf8Length(std::string_view text);

/// The first n code points of UTF-8 text.
std::string Utf8Prefix(std::string_view text, size_t n);

}  // namespace zw::tool
