#include "shell/line_report.h"

#include <memory>

namespace zw {

namespace {

// A CSV field: quoted when asked or when it holds a comma, a quote or a line
// break; quotes inside are doubled.
void AppendField(std::string& out, std::string_view field, bool quote) {
  quote = quote || field.find_first_of(",\"\r\n") != std::string_view::npos;
  if (!quote) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string LineReportCsv(const std::vector<NoRecordLine>& lines) {
  std::string out = "line,reason,text\r\n";
  for (const NoRecordLine& l : lines) {
    out += std::to_string(l.number);
    out += ',';
    AppendField(out, LineFateText(l.fate), false);
    out += ',';
    // Always quoted: blanks at either end are part of a fixed-column line.
    AppendField(out, l.text, true);
    out += "\r\n";
  }
  return out;
}

bool WriteLineReport(const std::string& path, const std::vector<NoRecordLine>& lines, Env& env,
                     std::string* err) {
  return WriteReplacing(env, path, LineReportCsv(lines), err);
}

}  // namespace zw
