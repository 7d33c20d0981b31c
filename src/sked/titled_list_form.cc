// The schedule list in titled fixed columns, the layout its compiler
// publishes now: a banner line or two, one header line of column titles,
// then one broadcast per line (columns from 0):
//
//   FRE   STATION                         UTC       Su-W-Sa Language             Pow Azi Location                ADM L/L             Remarks
//    1485xEXAMPLE RADIO ONE               0500-0700 1.3.5.7 Portuguese Brazilian1000  ND Santa Ana               ARG 335124S0582231W ERO
//
//   0-4 kHz, right-aligned (a flag character at 5 is not read) | 6-37 station | 38-46 HHMM-HHMM
//   48-54 days, digit d at 48+d-1 | 56-80 language, then the power right-aligned to 79
//   81-84 azimuth or ND | 85-108 site | 109-112 ADM code | 113-127 DDMMSSh latitude, DDDMMSSh
//   longitude | 129- remarks
//
// Each field begins where its title begins (the kHz field ends before the
// flag column, the one before the station's), so a layout whose columns
// move with their titles is read all the same. Each station line becomes a
// ScheduleRow and then the fixed-column line the other row forms build;
// every other line (banner, header, comments, blank lines) goes on as it
// stands, so the summary counts it as the fixed-column list's own.
#include <array>
#include <optional>
#include <vector>

#include "common/cp1252.h"
#include "sked/list_forms.h"
#include "sked/schedule_line.h"
#include "sked/schedule_row.h"

namespace zw {

namespace {

using Text = std::u32string;
using View = std::u32string_view;

// The titles, in the order they stand. The days' title is whatever stands
// between the time's and the language's, so only its usual spelling is here.
enum Title { kKhz, kStation, kTime, kDays, kLanguage, kPower, kAzimuth, kSite, kAdm, kPosition, kRemarks };
constexpr size_t kTitleCount = 11;
constexpr std::array<std::string_view, kTitleCount> kTitles = {
    "FRE", "STATION", "UTC", "Su-W-Sa", "Language", "Pow", "Azi", "Location", "ADM", "L/L", "Remarks"};

constexpr char kCtrlZ = '\x1a';

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

View Trim(View text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameNoCase(View word, std::string_view title) {
  if (word.size() != title.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    auto lower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; };
    if (lower(word[i]) != lower(static_cast<unsigned char>(title[i]))) return false;
  }
  return true;
}

struct Word {
  size_t at;
  View text;
};

std::vector<Word> WordsOf(View line) {
  std::vector<Word> words;
  for (size_t i = 0; i < line.size();) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    words.push_back({i, line.substr(i, end - i)});
    i = end;
  }
  return words;
}

std::optional<size_t> FindWord(const std::vector<Word>& words, std::string_view title) {
  for (size_t i = 0; i < words.size(); ++i)
    if (SameNoCase(words[i].text, title)) return i;
  return std::nullopt;
}

// The header line: its first word is the kHz title, and at least two other
// titles follow (so that a header line that lacks one is still this form's,
// and is refused naming what it lacks).
bool IsTitleLine(View line) {
  const std::vector<Word> words = WordsOf(line);
  if (words.empty() || !SameNoCase(words[0].text, kTitles[kKhz])) return false;
  int others = 0;
  for (size_t t = kStation; t < kTitleCount; ++t) others += FindWord(words, kTitles[t]) ? 1 : 0;
  return others >= 2;
}

// The lines of the list: split at line feeds, a carriage return before one
// dropped, ended by a Ctrl-Z as the fixed-column list is.
std::vector<std::string_view> LinesOf(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find(kCtrlZ));
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

Text CharactersOf(std::string_view line, bool utf8) {
  if (utf8) return DecodeUtf8(line);
  Text text;
  for (char c : line) text.push_back(static_cast<unsigned char>(c));
  return text;
}

// Where each field begins, from the header line.
struct Columns {
  std::array<size_t, kTitleCount> at{};
};

// False with *why when a title the form needs is missing or out of order.
bool FindColumns(View titleLine, Columns* columns, std::string* why) {
  const std::vector<Word> words = WordsOf(titleLine);
  std::array<std::optional<size_t>, kTitleCount> found;
  for (size_t t = 0; t < kTitleCount; ++t)
    if (t != kDays) found[t] = FindWord(words, kTitles[t]);
  // The days' title is the word after the time's, when it stands before the language's.
  if (found[kTime] && *found[kTime] + 1 < words.size() && !(found[kLanguage] && *found[kTime] + 1 >= *found[kLanguage]))
    found[kDays] = *found[kTime] + 1;
  std::string missing;
  size_t missingCount = 0;
  for (size_t t = 0; t < kTitleCount; ++t) {
    if (found[t]) continue;
    missing += std::string(missing.empty() ? "" : ", ") + "\"" + std::string(kTitles[t]) + "\"";
    ++missingCount;
  }
  if (missingCount > 0) {
    *why = "its header line lacks the title" + std::string(missingCount > 1 ? "s " : " ") + missing;
    return false;
  }
  for (size_t t = 0; t < kTitleCount; ++t) {
    columns->at[t] = words[*found[t]].at;
    if (t > 0 && columns->at[t] <= columns->at[t - 1]) {
      std::string order;
      for (std::string_view title : kTitles) order += std::string(order.empty() ? "" : " ") + std::string(title);
      *why = "the titles of its header line are not in the order " + order;
      return false;
    }
  }
  return true;
}

// The days as the digits at their own columns: digit d counts only at the
// days' column d - 1; anything else there is a day off.
Text Days(View line, size_t at) {
  Text days;
  for (size_t d = 1; d <= 7; ++d) {
    const char32_t digit = U'0' + static_cast<char32_t>(d);
    days.push_back(at + d - 1 < line.size() && line[at + d - 1] == digit ? digit : U'.');
  }
  return days;
}

// The language and the power share their columns: the power is the run of
// digits and points that ends the field, when it ends at or after
// powerFrom, where the power's title begins (the power is right-aligned to
// the title's end). A four-digit power may touch the language, so the
// language is what stands before the run.
void SplitLanguageAndPower(View field, size_t powerFrom, ScheduleRow& row) {
  size_t end = field.size();
  while (end > 0 && IsBlank(field[end - 1])) --end;
  size_t start = end;
  if (end > powerFrom)
    while (start > 0 && (IsDigit(field[start - 1]) || field[start - 1] == U'.')) --start;
  row[ScheduleColumn::kPower] = Text(field.substr(start, end - start));
  row[ScheduleColumn::kLanguage] = Text(Trim(field.substr(0, start)));
}

// The remarks hold the broadcaster's short code, then the season the line
// was last confirmed in ("VOV a25"): that season says nothing of the
// station, and it is not part of the short code the call sign is cut from.
View WithoutConfirmedSeason(View remarks) {
  const size_t blank = remarks.find_last_of(U" \t");
  if (blank == View::npos) return remarks;
  const View last = remarks.substr(blank + 1);
  const bool season = last.size() == 3 && (last[0] == U'A' || last[0] == U'a' || last[0] == U'B' ||
                                            last[0] == U'b') && IsDigit(last[1]) && IsDigit(last[2]);
  return season ? Trim(remarks.substr(0, blank)) : remarks;
}

void ReadRow(View line, const Columns& c, bool utf8, ScheduleRow& row) {
  auto cut = [&](size_t from, size_t to) {
    if (from >= line.size()) return View();
    return line.substr(from, to == View::npos ? to : to - from);
  };
  auto field = [&](Title t) {
    const size_t next = static_cast<size_t>(t) + 1;
    return Trim(cut(c.at[t], next < kTitleCount ? c.at[next] : View::npos));
  };
  row.Clear();
  row.singleByte = !utf8;
  using C = ScheduleColumn;
  // The column before the station's holds a flag, not part of the number.
  row[C::kFrequency] = Text(Trim(cut(0, c.at[kStation] - 1)));
  row[C::kStationName] = Text(field(kStation));
  row[C::kTime] = Text(field(kTime));
  row[C::kDays] = Days(line, c.at[kDays]);
  SplitLanguageAndPower(cut(c.at[kLanguage], c.at[kAzimuth]), c.at[kPower] - c.at[kLanguage], row);
  row[C::kAzimuth] = Text(field(kAzimuth));
  row[C::kTxLocation] = Text(field(kSite));
  row[C::kItu] = Text(field(kAdm));
  row[C::kCoordinates] = Text(field(kPosition));
  row[C::kRemarks] = Text(WithoutConfirmedSeason(field(kRemarks)));
}

// A line is read as a station's when its kHz field starts with a number,
// or when the list parser would take it for one as it stands.
bool IsStationRow(View line, std::string_view bytes, const Columns& c) {
  const View khz = Trim(line.substr(0, std::min(line.size(), c.at[kStation] - 1)));
  size_t i = 0;
  if (i < khz.size() && (khz[i] == U'+' || khz[i] == U'-')) ++i;
  return (i < khz.size() && IsDigit(khz[i])) || IsScheduleStationLine(bytes);
}

bool Recognise(std::string_view head) {
  const bool whole = head.size() < kListFormHeadBytes;
  head = WithoutByteOrderMark(head);
  std::vector<std::string_view> lines = LinesOf(head);
  if (!whole && !lines.empty()) lines.pop_back();  // perhaps cut short
  // The header line stands before the first station line.
  for (std::string_view line : lines) {
    if (IsTitleLine(CharactersOf(line, false))) return true;
    if (IsScheduleStationLine(line)) return false;
  }
  return false;
}

bool ToLines(std::string_view bytes, std::string* lines, std::string* err) {
  bytes = WithoutByteOrderMark(bytes);
  const bool utf8 = IsValidUtf8(bytes.substr(0, bytes.find(kCtrlZ)));
  const std::vector<std::string_view> raw = LinesOf(bytes);
  Columns columns;
  bool titled = false;
  for (std::string_view line : raw) {
    const Text text = CharactersOf(line, utf8);
    if (IsTitleLine(text)) {
      if (!FindColumns(text, &columns, err)) return false;
      titled = true;
      break;
    }
    if (IsScheduleStationLine(line)) break;
  }
  if (!titled) {
    *err = "its header line (FRE STATION UTC ...) does not stand before its first station line";
    return false;
  }
  ScheduleRow row;
  for (std::string_view line : raw) {
    const Text text = CharactersOf(line, utf8);
    if (IsStationRow(text, line, columns)) {
      ReadRow(text, columns, utf8, row);
      AppendScheduleLine(row, lines);
    } else {
      lines->append(line);
      lines->push_back('\n');
    }
  }
  return true;
}

}  // namespace

const ScheduleListForm kTitledColumnForm = {"titled fixed-column",
                                            "a header line of column titles FRE STATION UTC ... Remarks "
                                            "before the first station line",
                                            Recognise, ToLines};

}  // namespace zw
