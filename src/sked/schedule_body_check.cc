#include "sked/schedule_body_check.h"

#include <algorithm>

#include "common/strings.h"
#include "common/text_lines.h"
#include "sked/list_forms.h"
#include "sked/schedule_line.h"

namespace zw {

namespace {

constexpr size_t kHeadBytes = 1024;  // for the verdict; the form is told from more

// Only the frequency decides whether a line is a station line; the look-ups
// answer nothing.
class NoLookups : public ScheduleLookups {
 public:
  int CountryNumber(const char*) const override { return 0; }
  int LanguageNumber(char*) const override { return 0; }
  int Region(int, int) const override { return 0; }
  bool HasCities() const override { return false; }
  void ApplyCity(FrqRecord&) const override {}
};

}  // namespace

void ScheduleBodyCheck::Take(const char* data, size_t n) {
  size_ += n;
  if (head_.size() < kHeadBytes) head_.append(data, n < kHeadBytes - head_.size() ? n : kHeadBytes - head_.size());
  if (ListHeadWantsMore(formHead_)) formHead_.append(data, std::min(n, kListFormLineBytes - formHead_.size()));
  // The last bytes, which tell a whole body from one cut short.
  tail_.append(data, n);
  if (tail_.size() > 2 * kTailBytes) tail_.erase(0, tail_.size() - kTailBytes);
  if (found_) return;
  body_.append(data, n);
  // The complete lines are scanned and let go, so that a long body without
  // a station line is not held.
  if (body_.size() >= nextScan_) Scan(false);
}

std::string ScheduleBodyCheck::CutShort() {
  const char* lacks = ListCutShort(FindScheduleListForm(formHead_), tail_);
  return lacks != nullptr ? lacks : "";
}

std::string ScheduleBodyCheck::Verdict() {
  if (!found_) Scan(true);
  if (found_) return std::string();
  if (!formError_.empty()) return formError_;
  if (layout_.OtherLayout()) return "the server sent a list that " + NoLayoutReason(layout_.stationLines());
  return DescribeNotAList(head_.substr(0, kHeadBytes), size_);
}

void ScheduleBodyCheck::Scan(bool whole) {
  // A list in a row form is judged by its lines once it is whole.
  const ScheduleListForm& form = FindScheduleListForm(formHead_);
  std::string rows;
  if (form.toLines != nullptr) {
    if (!whole) return;
    std::string why;
    if (!form.toLines(body_, &rows, &why)) {
      formError_ = std::string("the server sent a ") + form.name + " list that cannot be read: " + why;
      return;
    }
    body_.swap(rows);
  }
  // Up to the last line feed, the pieces are those the parser will read.
  size_t end = whole ? body_.size() : body_.rfind('\n');
  if (end == std::string::npos) return;
  if (!whole) ++end;
  LineReader reader;
  reader.Start(std::make_unique<StringInput>(body_.substr(0, end)), static_cast<long long>(end));
  const NoLookups lookups;
  char buf[kLineBufferSize];
  while (reader.ReadLine(buf)) {
    std::string_view text(buf);
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    FrqRecord r;
    if (form.toLines == nullptr) layout_.Line(text);
    if (BuildScheduleRecord(text, season_, lookups, r) && (form.toLines != nullptr || layout_.InLayout())) {
      found_ = true;
      std::string().swap(body_);
      return;
    }
  }
  body_.erase(0, end);
}

std::string DescribeNotAList(const std::string& head, uint64_t size) {
  const std::string bytes = " (" + std::to_string(size) + " bytes)";
  if (size == 0) return "the server sent an empty body instead of the list";
  std::string lower;
  size_t control = 0;
  for (char c : head) {
    lower += AsciiLower(c);
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\x1a') ++control;
  }
  if (lower.find("<html") != std::string::npos || lower.find("<!doctype html") != std::string::npos ||
      lower.find("<head") != std::string::npos || lower.find("<body") != std::string::npos)
    return "the server sent an HTML page" + bytes + " instead of the list";
  if (control * 20 > head.size()) return "the server sent binary data" + bytes + " instead of the list";
  return "the server sent text without a single station line" + bytes;
}

}  // namespace zw
