// The schedule list as comma-separated values (RFC 4180): a first line that
// names the columns, then one row per line; a quoted field may hold commas,
// doubled quotes and line breaks. Columns are found by name, in any order;
// unknown ones are ignored.
#include <optional>
#include <vector>

#include "common/cp1252.h"
#include "sked/list_forms.h"
#include "sked/schedule_row.h"

namespace zw {

namespace {

// Reads the fields of one record from text[at], leaving at after its line
// end. Fields are the bytes between the separators, quotes removed.
class CsvRecords {
 public:
  explicit CsvRecords(std::string_view text) : text_(text) {}
  bool AtEnd() const { return at_ >= text_.size(); }
  /// False when a quoted field does not end before the text does.
  bool Next(std::vector<std::string>* fields) {
    fields->assign(1, std::string());
    bool quoted = false;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      std::string& field = fields->back();
      if (quoted) {
        if (c != '"') {
          field.push_back(c);
        } else if (at_ < text_.size() && text_[at_] == '"') {
          field.push_back('"');
          ++at_;
        } else {
          quoted = false;
        }
      } else if (c == '"') {
        quoted = true;
      } else if (c == ',') {
        fields->emplace_back();
      } else if (c == '\n') {
        return true;
      } else if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') {
        ++at_;
        return true;
      } else {
        field.push_back(c);
      }
    }
    return !quoted;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// The column of each field of the header, none where the name is unknown.
std::vector<std::optional<ScheduleColumn>> ColumnsOf(const std::vector<std::string>& header) {
  std::vector<std::optional<ScheduleColumn>> columns;
  for (const std::string& name : header) columns.push_back(FindScheduleColumn(name));
  return columns;
}

bool Names(const std::vector<std::optional<ScheduleColumn>>& columns, ScheduleColumn c) {
  for (const auto& k : columns)
    if (k == c) return true;
  return false;
}

bool Recognise(std::string_view head) {
  head = WithoutByteOrderMark(head);
  const size_t end = head.find('\n');
  if (end == std::string_view::npos && head.size() >= kListFormHeadBytes) return false;
  CsvRecords records(end == std::string_view::npos ? head : head.substr(0, end + 1));
  std::vector<std::string> header;
  if (!records.Next(&header) || header.size() < 2) return false;
  const auto columns = ColumnsOf(header);
  return Names(columns, ScheduleColumn::kFrequency) && Names(columns, ScheduleColumn::kTime) &&
         Names(columns, ScheduleColumn::kStationName);
}

bool ToLines(std::string_view bytes, std::string* lines, std::string* err) {
  bytes = WithoutByteOrderMark(bytes);
  const bool utf8 = IsValidUtf8(bytes);
  CsvRecords records(bytes);
  std::vector<std::string> fields;
  if (!records.Next(&fields)) {
    *err = "its first line does not end";
    return false;
  }
  const auto columns = ColumnsOf(fields);
  ScheduleRow row;
  for (long long number = 1; !records.AtEnd(); ++number) {
    if (!records.Next(&fields)) {
      *err = "row " + std::to_string(number) + " has a quoted field that does not end";
      return false;
    }
    row.Clear();
    row.singleByte = !utf8;
    for (size_t i = 0; i < fields.size() && i < columns.size(); ++i) {
      if (!columns[i]) continue;
      row[*columns[i]] = utf8 ? DecodeUtf8(fields[i]) : std::u32string(fields[i].begin(), fields[i].end());
      if (!utf8)
        for (char32_t& c : row[*columns[i]]) c &= 0xFF;
    }
    AppendScheduleLine(row, lines);
  }
  return true;
}

}  // namespace

const ScheduleListForm kCommaSeparatedForm = {"comma-separated", "a first line that names the columns frequency, time and stationName", Recognise, ToLines};

}  // namespace zw
