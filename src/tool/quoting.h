// Texts of the record (single-byte, copied from the lists as they were) made
// safe for each output format.
#pragma once

#include <string>
#include <string_view>

namespace zw::tool {

/// "..." with \" \\ and \xNN for control bytes; other bytes as they are.
std::string TextQuote(std::string_view s);
/// A CSV cell: quoted (quotes doubled) when it holds a comma, a quote, a line
/// break or a blank at either end.
std::string CsvCell(std::string_view s);
/// A JSON string in ASCII: bytes from 0x80 read as Latin-1 and written \u00NN.
std::string JsonQuote(std::string_view s);
/// Text for XML character data and attribute values.
std::string XmlEscape(std::string_view s);

}  // namespace zw::tool
