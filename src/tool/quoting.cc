/*
 * Turns stored single-byte texts into quoted text, CSV cells, JSON strings or XML content, each in
 * one pass that appends to a new string. The functions share no state, only the helper that
 * formats one byte as a numeric escape.
 */
#include "tool/quoting.h"

#include <cstdio>

namespace zw::tool {

namespace {
std::string Escaped(unsigned char c, const char* pattern) {
  char buf[8];
  std::snprintf(buf, sizeof buf, pattern, static_cast<unsigned>(c));
  return buf;
}
}  // namespace

std::string TextQuote(std::string_view s) {
  std::string out = "\"";
  // Read as unsigned char: where char is signed, a byte such as 0xE4 would be negative and be
  // escaped as a control byte.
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
    // a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string JsonQuote(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      out += Escaped(c, "\\u%04X");
    } else {
      out += static_cast<char>(c);
    }
  }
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
        else if (c >= 0x7F) out += Escaped(c, "&#%u;");
        else out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace zw::tool
