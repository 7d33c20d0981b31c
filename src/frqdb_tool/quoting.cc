/*
 * Turns a text into its quoted or escaped form for plain text, CSV, JSON and XML, returning a new
 * string each time. The two JSON functions differ only in how they decode bytes to code points,
 * and share AppendJsonChar for the escaping.
 */
#include "frqdb_tool/quoting.h"

#include <cstdio>

#include "common/cp1252.h"

namespace zw::tool {

namespace {
// The result must fit 7 characters and the closing null, or snprintf cuts it: "&#127;" takes 6.
std::string Escaped(unsigned char c, const char* pattern) {
  char buf[8];
  std::snprintf(buf, sizeof buf, pattern, static_cast<unsigned>(c));
  return buf;
}
}  // namespace

std::string TextQuote(std::string_view s) {
  std::string out = "\"";
  // The bytes are read as unsigned, since a signed char from 0x80 up would be negative and pass
  // for a control byte below 0x20.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      out += Escaped(c, "\\x%02X");
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string CsvCell(std::string_view s) {
  bool quote = !s.empty() && (s.front() == ' ' || s.back() == ' ');
  for (char c : s)
    if (c == ',' || c == '"' || c == '\n' || c == '\r') quote = true;
  if (!quote) return std::string(s);
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

namespace {
void AppendJsonChar(char32_t cp, std::string& out) {
  if (cp == '"' || cp == '\\') {
    out += '\\';
    out += static_cast<char>(cp);
  } else if (cp >= 0x20 && cp < 0x7F) {
    out += static_cast<char>(cp);
  } else if (cp < 0x10000) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(cp));
    out += buf;
  } else {
    const char32_t v = cp - 0x10000;
    AppendJsonChar(0xD800 + (v >> 10), out);
    AppendJsonChar(0xDC00 + (v & 0x3FF), out);
  }
}
}  // namespace

std::string JsonQuote(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) AppendJsonChar(FromCp1252(c), out);
  return out + "\"";
}

std::string JsonQuoteUtf8(std::string_view s) {
  std::string out = "\"";
  for (size_t at = 0; at < s.size();) AppendJsonChar(NextUtf8OrCp1252(s, &at), out);
  return out + "\"";
}

std::string XmlEscape(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (c < 0x20) out += '?';  // no control characters in XML 1.0
        else if (c == 0x7F) out += Escaped(c, "&#%u;");
        else out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace zw::tool
