// The schedule list as comma-separated values (RFC 4180): a first line that
// names the columns, then one row per line; a quoted field may hold commas,
// doubled quotes and line breaks. Columns are found by name, in any order;
// unknown ones are ignored. A first line that names columns but not the ones
// a row needs is refused, so that such a list is never read as fixed columns.
#include <algorithm>
#include <optional>
#include <vector>

#include "common/cp1252.h"
#include "sked/list_forms.h"
#include "sked/schedule_row.h"

namespace zw {

namespace {

// What of a record is kept: no field of the fixed-column line is wider than
// a few dozen characters, so the bytes of a field past kFieldBytesKept are
// dropped as they are read, and so are the fields past kFieldsKept.
constexpr size_t kFieldBytesKept = 4096;
constexpr size_t kFieldsKept = 1024;

// Reads the fields of one record from text[at], leaving at after its line
// end. Fields are the bytes between the separators, quotes removed, each cut
// to kFieldBytesKept (after a whole UTF-8 character).
class CsvRecords {
 public:
  explicit CsvRecords(std::string_view text) : text_(text) {}
  bool AtEnd() const { return at_ >= text_.size(); }
  /// False when a quoted field does not end before the text does.
  bool Next(std::vector<std::string>* fields) {
    fields->assign(1, std::string());
    bool quoted = false;
    bool cut = false;  // the field is full: its further bytes are dropped
    size_t count = 1;  // fields read, kept or not
    auto add = [&](char c) {
      std::string& field = fields->back();
      if (cut || count > kFieldsKept) return;
      const bool continues = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
      if (field.size() >= kFieldBytesKept && !(continues && field.size() < kFieldBytesKept + 3)) {
        cut = true;
        return;
      }
      field.push_back(c);
    };
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (quoted) {
        if (c != '"') {
          add(c);
        } else if (at_ < text_.size() && text_[at_] == '"') {
          add('"');
          ++at_;
        } else {
          quoted = false;
        }
      } else if (c == '"') {
        quoted = true;
      } else if (c == ',') {
        if (++count <= kFieldsKept) fields->emplace_back();
        cut = false;
      } else if (c == '\n') {
        return true;
      } else if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') {
        ++at_;
        return true;
      } else {
        add(c);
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

constexpr ScheduleColumn kRequired[] = {ScheduleColumn::kFrequency, ScheduleColumn::kTime,
                                        ScheduleColumn::kStationName};

// A line of the fixed-column list: columns 0-4 hold a frequency of at least
// 100 kHz.
bool IsStationLine(std::string_view line) {
  line = line.substr(0, 5);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  int khz = 0;
  for (size_t i = 0; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) khz = khz * 10 + (line[i] - '0');
  return khz >= 100;
}

// Whether a field names a column or nearly does: a known name, the start of
// one ("freq"), or one with a letter or two more ("times"). Case and blanks
// do not count.
bool NearlyAColumn(std::string_view field) {
  if (FindScheduleColumn(field)) return true;
  std::string name;
  for (char c : field) {
    if (c == ' ') continue;
    if (name.size() == 20) return false;
    name += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  }
  if (name.size() < 3) return false;
  for (std::string_view known : kScheduleColumnNames) {
    std::string want;
    for (char c : known) want += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    if (want.compare(0, name.size(), name) == 0) return true;
    if (name.size() <= want.size() + 2 && name.compare(0, want.size(), want) == 0) return true;
  }
  return false;
}

// Whether a first line names columns: it is no station line, and one of its
// fields is a known column name, or it has commas and a field that nearly
// names one. Such a line makes the list comma-separated, with the columns it
// names or refused.
bool NamesColumns(std::string_view line, const std::vector<std::string>& fields) {
  if (IsStationLine(line)) return false;
  const auto known = [](const std::string& f) { return FindScheduleColumn(f).has_value(); };
  const auto nearly = [](const std::string& f) { return NearlyAColumn(f); };
  return std::any_of(fields.begin(), fields.end(), known) ||
         (fields.size() >= 2 && std::any_of(fields.begin(), fields.end(), nearly));
}

bool Recognise(std::string_view head) {
  head = WithoutByteOrderMark(head);
  // A JSON list starts with its bracket; no column name does.
  const size_t first = head.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && head[first] == '[') return false;
  // The first line may go on past the head: what is there of it decides.
  CsvRecords records(head);
  std::vector<std::string> header;
  records.Next(&header);
  return NamesColumns(head.substr(0, head.find('\n')), header);
}

// A name as the messages show it: quoted, control bytes written as \xNN,
// cut when long.
std::string Shown(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (size_t i = 0; i < name.size() && i < 40; ++i) {
    const unsigned char u = static_cast<unsigned char>(name[i]);
    if (u < 0x20 || u == 0x7F) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += name[i];
    }
  }
  if (name.size() > 40) out += "...";
  return out + "\"";
}

// Why a header that lacks a column a row needs is refused; empty when it
// names them all.
std::string MissingColumns(const std::vector<std::string>& header,
                           const std::vector<std::optional<ScheduleColumn>>& columns) {
  std::vector<std::string_view> missing;
  for (ScheduleColumn c : kRequired)
    if (!Names(columns, c)) missing.push_back(kScheduleColumnNames[static_cast<size_t>(c)]);
  if (missing.empty()) return std::string();
  std::string why = "its first line lacks the column";
  why += missing.size() == 1 ? " " : "s ";
  for (size_t i = 0; i < missing.size(); ++i)
    why += std::string(i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + std::string(missing[i]);
  why += " (columns found: ";
  constexpr size_t kShownMax = 16;
  for (size_t i = 0; i < header.size() && i < kShownMax; ++i) why += (i == 0 ? "" : ", ") + Shown(header[i]);
  if (header.size() > kShownMax) why += ", and " + std::to_string(header.size() - kShownMax) + " more";
  return why + ")";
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
  if (*err = MissingColumns(fields, columns); !err->empty()) return false;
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
