// The schedule list as JSON: an array of objects whose keys name the
// columns, with strings or numbers as values (null as empty). Read as a
// stream of events, so that a large list never becomes a tree in memory,
// through a reader that cuts a long string while it is read.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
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

// What of a string is kept: no field of the fixed-column line is wider than
// a few dozen characters, so the characters of a string past
// kStringBytesKept are passed over as they are read, checked but not kept.
// A number that long is refused.
constexpr size_t kStringBytesKept = 4096;

// The bytes of the list as the parser reads them, long strings cut.
class CuttingReader {
 public:
  explicit CuttingReader(std::string_view bytes) : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  bool AtEnd() const { return at_ == end_; }
  char Current() const { return *at_; }
  void Advance() {
    Step(*at_++);
    if (inString_ && kept_ >= kStringBytesKept && CanCut()) PassOver();
  }
  /// Why the bytes passed over are not JSON; empty when they are.
  const std::string& error() const { return error_; }
  /// Bytes passed over so far, for the positions in messages.
  size_t passedOver() const { return passed_; }

 private:
  static bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

  // Follows one byte read: in or out of a string, its escapes, numbers.
  void Step(char c) {
    if (!inString_) {
      const bool numeric = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
      number_ = numeric ? number_ + 1 : 0;
      if (number_ > kStringBytesKept) Stop("it holds a number longer than " + std::to_string(kStringBytesKept) + " characters");
      if (c == '"') inString_ = true, kept_ = 0, escape_ = 0, highSurrogate_ = false;
      return;
    }
    ++kept_;
    if (escape_ > 0) {
      if (escape_ == 5 && c == 'u') {
        unit_ = 0;
        escape_ = 4;
        return;
      }
      if (escape_ < 5) unit_ = unit_ * 16 + static_cast<unsigned>(IsHex(c) ? (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10) : 0);
      escape_ = escape_ == 5 ? 0 : escape_ - 1;
      if (escape_ == 0) highSurrogate_ = unit_ >= 0xD800 && unit_ <= 0xDBFF;
      if (escape_ == 0 && unit_ < 0xD800) unit_ = 0;
      return;
    }
    if (c == '\\') {
      escape_ = 5;  // the next byte, and four more after a 'u'
      unit_ = 0;
    } else if (c == '"') {
      inString_ = false;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      highSurrogate_ = false;
    }
  }
  // A string may be cut before the next character: not inside an escape, a
  // UTF-8 sequence or a surrogate pair.
  bool CanCut() const {
    return escape_ == 0 && !highSurrogate_ && !AtEnd() && (static_cast<unsigned char>(*at_) & 0xC0) != 0x80 &&
           *at_ != '"';
  }
  // Moves on to the string's closing quote, checking what it passes over as
  // the parser would.
  void PassOver() {
    const char* from = at_;
    for (; at_ != end_ && *at_ != '"'; ++at_) {
      const unsigned char u = static_cast<unsigned char>(*at_);
      if (u < 0x20) return Stop("it is not well-formed JSON (a control character in a string)");
      if (*at_ != '\\') continue;
      if (++at_ == end_) break;
      const char e = *at_;
      if (e == 'u') {
        for (int i = 0; i < 4; ++i)
          if (++at_ == end_ || !IsHex(*at_)) return Stop("it is not well-formed JSON (a bad \\u escape in a string)");
      } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
        return Stop("it is not well-formed JSON (a bad escape in a string)");
      }
    }
    if (!IsValidUtf8(std::string_view(from, static_cast<size_t>(at_ - from))))
      return Stop("it is not well-formed JSON (a string that is not UTF-8)");
    passed_ += static_cast<size_t>(at_ - from);
  }
  void Stop(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    at_ = end_;
  }

  const char* at_;
  const char* end_;
  bool inString_ = false;
  size_t kept_ = 0;      // bytes of the string read so far
  int escape_ = 0;       // bytes of an escape still to come (5: the one after the backslash)
  unsigned unit_ = 0;    // the \u escape being read
  bool highSurrogate_ = false;  // the last \u escape opened a surrogate pair
  size_t number_ = 0;    // length of the number being read
  size_t passed_ = 0;
  std::string error_;
};

// The reader as the parser takes its input: an input iterator, the end one
// without a reader.
class CuttingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;
  explicit CuttingIterator(CuttingReader* reader = nullptr) : reader_(reader) {}
  char operator*() const { return reader_->Current(); }
  CuttingIterator& operator++() {
    reader_->Advance();
    return *this;
  }
  bool operator==(const CuttingIterator& o) const { return Ended() == o.Ended(); }
  bool operator!=(const CuttingIterator& o) const { return !(*this == o); }

 private:
  bool Ended() const { return reader_ == nullptr || reader_->AtEnd(); }
  CuttingReader* reader_;
};

class RowEvents : public nlohmann::json_sax<json> {
 public:
  RowEvents(std::string* lines, const CuttingReader* reader) : lines_(lines), reader_(reader) {}
  const std::string& error() const { return error_; }

  bool null() override { return Value(std::string()); }
  // true or false is no text of a column: refused where a column would
  // take it; another key's value is ignored.
  bool boolean(bool) override {
    if (depth_ == 2 && !column_) return true;
    return Fail(depth_ == 2 ? RowName() + " holds true or false, which is not a string or a number"
                            : depth_ == 0 ? "it is not an array of rows" : RowName() + " is not an object");
  }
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
    return Fail("it is not well-formed JSON (at byte " + std::to_string(position + reader_->passedOver()) + ")");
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
  const CuttingReader* reader_;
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
  CuttingReader reader(WithoutByteOrderMark(bytes));
  RowEvents events(lines, &reader);
  const bool ok = json::sax_parse(CuttingIterator(&reader), CuttingIterator(), &events) && reader.error().empty();
  if (!ok) *err = !reader.error().empty() ? reader.error() : events.error().empty() ? "it is not well-formed JSON" : events.error();
  return ok;
}

// A JSON list ends with the array's closing bracket (blanks may follow).
const char* CutShort(std::string_view tail) {
  while (!tail.empty() && (tail.back() == ' ' || tail.back() == '\t' || tail.back() == '\r' || tail.back() == '\n'))
    tail.remove_suffix(1);
  return !tail.empty() && tail.back() == ']' ? nullptr : "the JSON list is not closed";
}

}  // namespace

const ScheduleListForm kJsonForm = {"JSON", "an array of rows", Recognise, ToLines, CutShort};

}  // namespace zw
