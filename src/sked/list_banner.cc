/*
 * Finds a list's season, the line that names it and its day numbering in the text ahead of the
 * rows. ReadListBannerFile loads the start of the list and hands it to ReadListBanner, which takes
 * it line by line and puts each line to SeasonIn and DayOneIn until a row or the line limit stops
 * it. The last two functions turn the day numbering into a settings word and back.
 */
#include "sked/list_banner.h"

#include "common/numbers.h"
#include "common/strings.h"
#include "sked/list_forms.h"

namespace zw {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The first upper-case A or B and two digits that stand as a word.
std::optional<Season> SeasonIn(std::string_view line) {
  // Written as a sum because size() - 3 would wrap round on a line shorter than three characters.
  for (size_t i = 0; i + 3 <= line.size(); ++i) {
    if ((line[i] != 'A' && line[i] != 'B') || !IsDigit(line[i + 1]) || !IsDigit(line[i + 2])) continue;
    if ((i > 0 && IsWordChar(line[i - 1])) || (i + 3 < line.size() && IsWordChar(line[i + 3]))) continue;
    return SeasonFromCode(line.substr(i, 3));
  }
  return std::nullopt;
}

// prefix must be given in lower case, as only text is lowered for the comparison.
bool StartsNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (AsciiLower(text[i]) != prefix[i]) return false;
  return true;
}

// "Day 1 = Sunday", "Days: 1 = Monday", "day1=Mo": the day after "day 1 =".
DayOne DayOneIn(std::string_view line) {
  for (size_t at = 0; at + 3 <= line.size(); ++at) {
    if (!StartsNoCase(line.substr(at), "day") || (at > 0 && IsWordChar(line[at - 1]))) continue;
    size_t i = at + 3;
    auto skipBlanks = [&] {
      while (i < line.size() && line[i] == ' ') ++i;
    };
    if (i < line.size() && AsciiLower(line[i]) == 's') ++i;
    if (i < line.size() && line[i] == ':') ++i;
    skipBlanks();
    if (i >= line.size() || line[i] != '1') continue;
    ++i;
    skipBlanks();
    // "Day 10 = Monday" fails here, since a 0 and not the = follows the 1; the search then goes on
    // from the next character.
    if (i >= line.size() || line[i] != '=') continue;
    ++i;
    skipBlanks();
    const std::string_view day = line.substr(i);
    if (StartsNoCase(day, "su")) return DayOne::kSunday;
    if (StartsNoCase(day, "mo")) return DayOne::kMonday;
  }
  return DayOne::kNotSaid;
}

}  // namespace

ListBanner ReadListBanner(std::string_view head) {
  ListBanner banner;
  head = WithoutByteOrderMark(head);
  for (int n = 0; n < kBannerLines && !head.empty(); ++n) {
    const size_t end = head.find('\n');
    const std::string_view line = Trimmed(head.substr(0, end));
    // Without a line feed end is npos and end + 1 would wrap to 0, so the last line would be read
    // again instead of ending the loop.
    head.remove_prefix(end == std::string_view::npos ? head.size() : end + 1);
    if (!line.empty() && (line[0] == '[' || line[0] == '{')) break;  // a JSON list's rows
    // Stands before the searches, so that a code in a row's remarks is not taken for the list's
    // season: "9730,VOV,B12" stops the reading here.
    if (ReadDecimalInt(line.substr(0, 5)) >= 100) break;            // a station line (or row)
    // Season and day numbering are kept apart, each from the first line that gives it, so they may
    // come from different lines.
    if (!banner.season) {
      banner.season = SeasonIn(line);
      if (banner.season) banner.dateLine = std::string(line);
    }
    if (banner.dayOne == DayOne::kNotSaid) banner.dayOne = DayOneIn(line);
  }
  return banner;
}

bool ReadListBannerFile(Env& env, const std::string& path, ListBanner* banner, std::string* err) {
  std::unique_ptr<InputFile> in = env.OpenInput(path, err);
  if (in == nullptr) return false;
  std::string head(kListFormHeadBytes, '\0');
  const long long n = ReadUpTo(*in, head.data(), head.size(), err);
  if (n < 0) return false;
  // Cut to the bytes that came, or the NUL filling of a short list would be read as text.
  head.resize(static_cast<size_t>(n));
  *banner = ReadListBanner(head);
  return true;
}

std::string DayOneName(DayOne d) {
  return d == DayOne::kSunday ? "Sunday" : d == DayOne::kMonday ? "Monday" : "";
}

// Matches the exact spelling of DayOneName; any other word counts as not said.
DayOne DayOneFromName(std::string_view name) {
  if (name == "Sunday") return DayOne::kSunday;
  if (name == "Monday") return DayOne::kMonday;
  return DayOne::kNotSaid;
}

}  // namespace zw
