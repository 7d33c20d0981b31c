/*
 * Works out what became of each line of a list and keeps the totals. LineNumbering turns
 * buffer-sized pieces back into physical lines, NoFrequencyFate names the reason when a line gave
 * no frequency, and LineTally counts the fates it is told. A line whose records await a later
 * repeat test is counted at once under its first fate and held in given_; RecordsKept then moves
 * it to the repeats if none of its records was kept.
 */
#include "app/line_fate.h"

#include <algorithm>

#include "common/text_lines.h"

namespace zw {

namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

const char* LineFateText(LineFate f) {
  switch (f) {
    case LineFate::kRecord: return "gave records";
    case LineFate::kUnplaced: return "gave records, site unplaced";
    case LineFate::kRepeat: return "repeat of an earlier record";
    case LineFate::kInPool: return "station in the host's pool";
    case LineFate::kBlank: return "blank line";
    case LineFate::kHeader: return "header or comment line";
    case LineFate::kNoFrequency: return "no frequency";
    case LineFate::kFrequencyOutOfRange: return "frequency out of range";
    case LineFate::kLongLineRest: return "rest of a line of 254 characters or more";
  }
  return "?";
}

void LineNumbering::Next(size_t charsRead, std::string_view text) {
  // Taken from the state the previous piece left, so it must come before lineOpen_ is set again
  // below.
  rest_ = lineOpen_;
  if (!lineOpen_) ++number_;
  // A full buffer without a line feed at its end leaves the line open. A NUL
  // inside the piece hides its end; such a full piece counts as open.
  const bool full = charsRead >= kLineBufferSize - 1;
  lineOpen_ = full && (text.size() != charsRead || text.empty() || text.back() != '\n');
}

LineFate NoFrequencyFate(std::string_view text, size_t frequencyWidth, bool rest) {
  if (rest) return LineFate::kLongLineRest;
  // all_of is true for an empty text, so an empty line is blank.
  if (std::all_of(text.begin(), text.end(), IsBlankChar)) return LineFate::kBlank;
  // As the number reader sees the columns: white space, a sign, digits.
  std::string_view field = text.substr(0, frequencyWidth);
  size_t p = 0;
  while (p < field.size() && (IsBlankChar(field[p]) || field[p] == '\n')) ++p;
  if (p == field.size()) return LineFate::kNoFrequency;
  size_t q = p;
  if (field[q] == '+' || field[q] == '-') ++q;
  // With width 5, "-6005 Radio" has a digit after the sign and is out of range; "+abc" has a
  // letter there and is a header.
  if (q < field.size() && field[q] >= '0' && field[q] <= '9') return LineFate::kFrequencyOutOfRange;
  return LineFate::kHeader;
}

void LineTally::Note(const LineOutcome& line) {
  ++counts_[static_cast<size_t>(line.fate)];
  const int64_t order = order_++;
  if (line.reported && line.fate == LineFate::kRepeat) ++reportedRepeats_;
  if (line.records > 0 && line.repeatsLater) {
    given_.push_back({order, line.number, line.fate, line.records, line.reported,
                      keepText_ ? std::string(line.text) : std::string()});
  } else if (keepText_ && !GaveRecord(line.fate)) {
    noRecord_.push_back({order, {line.number, line.fate, std::string(line.text)}});
  }
}

void LineTally::RecordsKept(const std::vector<bool>& kept) {
  size_t next = 0;
  for (Given& g : given_) {
    bool any = false;
    // next must move past each of the line's records, so the loop does not stop at the first kept
    // one; records beyond the end of kept count as refused.
    for (int k = 0; k < g.records && next < kept.size(); ++k) any = kept[next++] || any;
    if (any) continue;
    // Every record of this line was refused: the line gave none.
    --counts_[static_cast<size_t>(g.fate)];
    ++counts_[static_cast<size_t>(LineFate::kRepeat)];
    if (g.reported) ++reportedRepeats_;
    if (keepText_) noRecord_.push_back({g.order, {g.number, LineFate::kRepeat, std::move(g.text)}});
    g.records = 0;
  }
  std::erase_if(given_, [](const Given& g) { return g.records == 0; });
}

int64_t LineTally::Lines() const {
  int64_t n = 0;
  for (int64_t c : counts_) n += c;
  return n;
}

std::vector<NoRecordLine> LineTally::NoRecordLines() const {
  std::vector<std::pair<int64_t, NoRecordLine>> sorted = noRecord_;
  // RecordsKept appends its repeats after lines noted later; sorting by the order noted, unique to
  // each line, puts them back.
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<NoRecordLine> out;
  out.reserve(sorted.size());
  for (auto& s : sorted) out.push_back(std::move(s.second));
  return out;
}

}  // namespace zw
