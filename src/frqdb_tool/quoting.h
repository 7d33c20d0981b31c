// Texts made safe for each output format. The records' texts are single-byte
// Windows-1252, copied from the lists as they were; the names and labels
// frqdb builds from them are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace zw::tool {

/// "..." with \" \\ and \xNN for control bytes; other bytes as they are.
std::string TextQuote(std::string_view s);
/// A CSV cell: quoted (quotes doubled) when it holds a comma, a quote, a line
/// break or a blank at either end.
std::string CsvCell(std::string_view s);
/// A JSON string in ASCII from Windows-1252 bytes: bytes from 0x80 written
/// as the \uNNNN of their character (0xE9 \u00E9, 0x80 \u20AC).
std::string JsonQuote(std::string_view s);
/// A JSON string in ASCII from UTF-8 text (\uNNNN, surrogate pairs above
/// U+FFFF; a byte that is no UTF-8 read as Windows-1252).
std::string JsonQuoteUtf8(std::string_view s);
/// UTF-8 text for XML character data and attribute values (the document
/// being UTF-8): markup characters as entities, UTF-8 as it is.
std::string XmlEscape(std::string_view s);

}  // namespace zw::tool
