// The schedule list as JSON: an array of objects whose keys name the
// columns, with strings or numbers as values (null as empty). Read as a
// stream of events, so that a large list never becomes a tree in memory.
#include <charconv>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "common/cp1252.h"
#include "sked/list_forms.h"
#include "sked/schedule_row.h"

namespace zw {

namespace {

using json = nlohmann::json;

// A JSON number as text: an integer when it is integral, otherwise the
// shortest plain decimal that reads back to the same number.
std::string NumberText(double value) {
  if (value == 0) return "0";
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

class RowEvents : public nlohmann::json_sax<json> {
 public:
  explicit RowEvents(std::string* lines) : lines_(lines) {}
  const std::string& error() const { return error_; }

  bool null() override { return Value(std::string()); }
  bool boolean(bool v) override { return Value(v ? "true" : "false"); }
  bool number_integer(number_integer_t v) override { return Value(std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Value(std::to_string(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Value(NumberText(v)); }
  bool string(string_t& v) override { return Value(v); }
  bool binary(binary_t&) override { return Fail("it holds binary data"); }

  bool start_object(std::size_t) override {
    if (depth_ != 1) return Nested();
    ++depth_;
    row_.Clear();
    column_.reset();
    return true;
  }
  bool key(string_t& k) override {
    column_ = FindScheduleColumn(k);
    return true;
  }
  bool end_object() override {
    --depth_;
    ++rows_;
    AppendScheduleLine(row_, lines_);
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ != 0) return Nested();
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    return Fail("it is not well-formed JSON (at byte " + std::to_string(position) + ")");
  }

 private:
  bool Value(const std::string& text) {
    if (depth_ != 2) return Fail(depth_ == 0 ? "it is not an array of rows" : RowName() + " is not an object");
    if (column_) row_[*column_] = DecodeUtf8(text);
    return true;
  }
  bool Nested() {
    return Fail(depth_ == 0 ? "it is not an array of rows"
                            : RowName() + (depth_ == 1 ? " is not an object" : " holds a value that is not a string or a number"));
  }
  std::string RowName() const { return "row " + std::to_string(rows_ + 1); }
  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }

  std::string* lines_;
  ScheduleRow row_;
  std::optional<ScheduleColumn> column_;
  int depth_ = 0;
  long long rows_ = 0;
  std::string error_;
};

bool Recognise(std::string_view head) {
  head = WithoutByteOrderMark(head);
  for (char c : head) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c == '[';
  }
  return false;
}

bool ToLines(std::string_view bytes, std::string* lines, std::string* err) {
  RowEvents events(lines);
  const bool ok = json::sax_parse(WithoutByteOrderMark(bytes), &events);
  if (!ok) *err = events.error().empty() ? "it is not well-formed JSON" : events.error();
  return ok;
}

}  // namespace

const ScheduleListForm kJsonForm = {"JSON", "an array of rows", Recognise, ToLines};

}  // namespace zw
