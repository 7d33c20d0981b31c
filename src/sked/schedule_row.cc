/*
 * Turns a row of named fields into one line of the fixed-column list. AppendScheduleLine copies
 * the row with tabs and line breaks blanked, fills a line of 140 blanks field by field at the
 * positions below, cuts the trailing blanks and writes the characters out as single bytes. Most
 * helpers return views into that copy, so it has to live until the line is filled.
 * FindScheduleColumn maps a heading to the field it stands for.
 */
#include "sked/schedule_row.h"

#include <cstdio>

#include "common/cp1252.h"

namespace zw {

namespace {

using Text = std::u32string;
using View = std::u32string_view;

// Where each field goes in the fixed-column line (first position, width).
constexpr size_t kLineWidth = 140;
constexpr size_t kFrequencyAt = 0, kFrequencyWidth = 5;
constexpr size_t kStationAt = 6, kStationWidth = 30;
constexpr size_t kStartAt = 36, kSeparatorAt = 40, kEndAt = 41, kTimeWidth = 4;
constexpr size_t kDaysAt = 46;
constexpr size_t kLanguageAt = 54, kLanguageWidth = 23;
constexpr size_t kPowerAt = 77, kPowerWidth = 5;
constexpr size_t kAzimuthAt = 82, kAzimuthWidth = 3;
constexpr size_t kSiteAt = 86, kSiteWidth = 22;
constexpr size_t kItuAt = 109, kItuWidth = 3;
constexpr size_t kCoordinatesAt = 113, kCoordinatesWidth = 11;
constexpr size_t kRemarksAt = 125, kRemarksWidth = 15;

// The parser takes a language for digital when "(Digital" ends inside its
// 23 characters, so no more than this many may precede the marker.
constexpr size_t kMarkerStartMax = 15;
// Both limits follow from the width of 23: a marker starting at 15 ends the 8 characters of
// "(Digital" at 23, and 13 characters plus the 10 of " (Digital)" make 23 again.
constexpr size_t kLanguageBeforeMarker = 13;  // then cut to this, plus " (Digital)"

constexpr char32_t kBlank = U' ';

View Cut(View text, size_t n) { return text.substr(0, n); }

View Trim(View text) {
  while (!text.empty() && text.front() == kBlank) text.remove_prefix(1);
  while (!text.empty() && text.back() == kBlank) text.remove_suffix(1);
  return text;
}

View TrimEnd(View text) {
  while (!text.empty() && text.back() == kBlank) text.remove_suffix(1);
  return text;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Letters, digits and the underscore bound a word. Characters past ASCII
// from U+00C0 on count as letters.
bool IsWordChar(char32_t c) {
  return IsDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_' ||
         (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool HasWord(View text, View word) {
  for (size_t at = text.find(word); at != View::npos; at = text.find(word, at + 1)) {
    const bool before = at > 0 && IsWordChar(text[at - 1]);
    const size_t end = at + word.size();
    const bool after = end < text.size() && IsWordChar(text[end]);
    if (!before && !after) return true;
  }
  return false;
}

// Gives the earlier of the two spellings. One that is not found is npos, the largest size_t, so
// the other wins, and npos comes out when neither is there.
size_t FindMarker(View language) {
  const size_t upper = language.find(U"(Digital");
  const size_t lower = language.find(U"(digital");
  return upper < lower ? upper : lower;
}

// Replaces as many characters as it puts in, so the line keeps its length and the later columns
// stay in place. The text must fit its column; callers cut it first.
void Put(Text& line, size_t at, View text) { line.replace(at, text.size(), text); }

// The text must not be wider than width, or the unsigned subtraction wraps. "9540" in a width of 5
// starts at column 1.
void PutRight(Text& line, size_t at, size_t width, View text) {
  Put(line, at + width - text.size(), text);
}

// Keeps the leading digits, so "6005.0" gives "6005"; text that does not begin with a digit is
// passed on, cut to five characters.
View Frequency(View field) {
  const View t = Trim(field);
  size_t digits = 0;
  while (digits < t.size() && IsDigit(t[digits])) ++digits;
  return Cut(digits > 0 ? t.substr(0, digits) : t, kFrequencyWidth);
}

void PutTime(Text& line, View field) {
  const View t = Trim(field);
  const size_t dash = t.find(U'-');
  const View before = dash == View::npos ? t : t.substr(0, dash);
  const View after = dash == View::npos ? View() : t.substr(dash + 1);
  Put(line, kStartAt, Cut(before, kTimeWidth));
  line[kSeparatorAt] = U'-';
  Put(line, kEndAt, Cut(after, kTimeWidth));
}

// Each digit has its own column, so order and repeats do not matter: "531" puts 1, 3 and 5 at
// columns 46, 48 and 50. Other characters are skipped.
void PutDays(Text& line, View field) {
  for (char32_t c : field)
    if (c >= U'1' && c <= U'7') line[kDaysAt + (c - U'1')] = c;
}

// A row is digital when its language has the marker or its station has the word DRM. With such a
// station "English, French, Arabic" gets the marker at 24, past 15, and becomes "English, Fren
// (Digital)", 23 characters with the marker whole.
Text Language(View field, View station) {
  Text language(field);
  const bool digital = FindMarker(language) != View::npos || HasWord(station, U"DRM");
  if (digital && FindMarker(language) == View::npos) {
    const View kept = TrimEnd(language);
    language = kept.empty() ? Text(U"(Digital)") : Text(kept) + U" (Digital)";
  }
  const size_t marker = FindMarker(language);
  if (marker != View::npos && marker > kMarkerStartMax)
    language = Text(Cut(TrimEnd(View(language).substr(0, marker)), kLanguageBeforeMarker)) + U" (Digital)";
  return Text(Cut(language, kLanguageWidth));
}

// A run of digits at text[at]: its length.
size_t DigitRun(View text, size_t at) {
  size_t n = 0;
  while (at + n < text.size() && IsDigit(text[at + n])) ++n;
  return n;
}

int Number(View digits) {
  int v = 0;
  for (char32_t c : digits) v = v * 10 + static_cast<int>(c - U'0');
  return v;
}

// DDMM, DDDMM, DDMMSS or DDDMMSS as minutes of arc, a half minute of
// seconds and more rounding up.
int Minutes(View digits, bool threeDegreeDigits) {
  const size_t degreeDigits = threeDegreeDigits ? 3 : 2;
  // 372221 gives 37 * 60 + 22 = 2242, its 21 seconds dropped; 1405056 gives 8450 and one more for
  // its 56 seconds. Counting in minutes lets a round-up carry into the degrees.
  int count = 60 * Number(digits.substr(0, degreeDigits)) + Number(digits.substr(degreeDigits, 2));
  if (digits.size() > degreeDigits + 2 && Number(digits.substr(degreeDigits + 2, 2)) >= 30) ++count;
  return count;
}

bool IsCapital(char32_t c) { return c >= U'A' && c <= U'Z'; }

}  // namespace

std::optional<ScheduleColumn> FindScheduleColumn(std::string_view name) {
  // Blanks anywhere in the name are left out: "Station Name" is stationName.
  std::string squeezed;
  for (char c : name) {
    if (c == ' ') continue;
    if (squeezed.size() == 16) return std::nullopt;  // longer than any column's name
    squeezed += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  }
  // The index becomes the enum value, so the names must stay in the enum's order.
  for (size_t k = 0; k < kScheduleColumnCount; ++k) {
    const std::string_view want = kScheduleColumnNames[k];
    if (want.size() != squeezed.size()) continue;
    bool same = true;
    for (size_t i = 0; i < want.size() && same; ++i)
      same = (want[i] >= 'A' && want[i] <= 'Z' ? static_cast<char>(want[i] + 32) : want[i]) == squeezed[i];
    if (same) return static_cast<ScheduleColumn>(k);
  }
  return std::nullopt;
}

void ScheduleRow::Clear() {
  for (auto& f : fields) f.clear();
  singleByte = false;
}

std::optional<std::u32string> FixedColumnCoordinates(std::u32string_view text) {
  const size_t latDigits = DigitRun(text, 0);
  if (latDigits != 4 && latDigits != 6) return std::nullopt;
  if (latDigits >= text.size() || !IsCapital(text[latDigits])) return std::nullopt;
  const size_t lonAt = latDigits + 1;
  const size_t lonDigits = DigitRun(text, lonAt);
  if (lonDigits < 4 || lonDigits > 7) return std::nullopt;
  // The second letter must end the text, so anything after it makes the whole text fail.
  if (lonAt + lonDigits + 1 != text.size() || !IsCapital(text.back())) return std::nullopt;
  const int lat = Minutes(text.substr(0, latDigits), false);
  const int lon = Minutes(text.substr(lonAt, lonDigits), lonDigits == 5 || lonDigits == 7);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d%02d", lon / 60, lon % 60);
  Text out(buf, buf + 5);
  out.push_back(text.back());
  std::snprintf(buf, sizeof buf, "%02d%02d", lat / 60, lat % 60);
  out.append(buf, buf + 4);
  out.push_back(text[latDigits]);
  return out;
}

void AppendScheduleLine(const ScheduleRow& row, std::string* lines) {
  // Every field is first plain text on one line.
  ScheduleRow r = row;
  for (auto& f : r.fields)
    for (char32_t& c : f)
      if (c == U'\t' || c == U'\r' || c == U'\n') c = kBlank;

  Text line(kLineWidth, kBlank);
  PutRight(line, kFrequencyAt, kFrequencyWidth, Frequency(r[ScheduleColumn::kFrequency]));
  Put(line, kStationAt, Cut(r[ScheduleColumn::kStationName], kStationWidth));
  PutTime(line, r[ScheduleColumn::kTime]);
  PutDays(line, r[ScheduleColumn::kDays]);
  Put(line, kLanguageAt, Language(r[ScheduleColumn::kLanguage], r[ScheduleColumn::kStationName]));
  PutRight(line, kPowerAt, kPowerWidth, Cut(Trim(r[ScheduleColumn::kPower]), kPowerWidth));
  Put(line, kAzimuthAt, Cut(Trim(r[ScheduleColumn::kAzimuth]), kAzimuthWidth));
  Put(line, kSiteAt, Cut(r[ScheduleColumn::kTxLocation], kSiteWidth));
  Put(line, kItuAt, Cut(Trim(r[ScheduleColumn::kItu]), kItuWidth));
  const View coordinates = r[ScheduleColumn::kCoordinates];
  if (auto fixed = FixedColumnCoordinates(Trim(coordinates)))
    Put(line, kCoordinatesAt, *fixed);
  else
    Put(line, kCoordinatesAt, Cut(coordinates, kCoordinatesWidth));
  Put(line, kRemarksAt, Cut(r[ScheduleColumn::kRemarks], kRemarksWidth));

  // PutTime writes its separator for an empty field too, so even a row without text gives a line:
  // 40 blanks and a dash.
  const View kept = TrimEnd(line);
  for (char32_t c : kept) {
    // A NUL would end the line's text and a Ctrl-Z the list when the line
    // is read back: both stand as blanks.
    if (c == 0 || c == 0x1A) c = kBlank;
    // With singleByte the characters are already bytes of the host's set and are not converted a
    // second time.
    lines->push_back(row.singleByte ? static_cast<char>(c) : ToCp1252(c));
  }
  lines->push_back('\n');
}

}  // namespace zw
