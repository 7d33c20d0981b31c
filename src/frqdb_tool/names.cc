/*
 * Turns country and language numbers into text for people, and typed text back into numbers. Load
 * fills the two code lists; look-ups by number index the entries directly, while searches and
 * suggestion lists walk nameIndex. Names stay in Windows-1252 inside the lists and become UTF-8 on
 * the way out. The record functions put a fallback under an empty look-up, so they also work with
 * a Names that holds no lists.
 */
#include "frqdb_tool/names.h"

#include "common/path.h"
#include "common/strings.h"
#include "frqdb/record_fields.h"
#include "common/cp1252.h"
#include "frqdb_tool/field_list.h"

namespace zw::tool {

namespace {

std::string StoredName(const CodeList& list, uint32_t number) {
  // The number is itself the index into entries, so one past the end gives an empty name instead
  // of a read out of bounds.
  if (number >= list.entries.size()) return {};
  return list.entries[number].name;
}

// Blanks at either end of a list code ("gb " for a two-letter code in the
// three-letter column) do not count.
std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// Only the name is folded to lower case here; the codes are compared as stored, so a code matches
// when the list holds it in lower case. The first match in nameIndex order wins.
uint32_t FindIn(const CodeList& list, std::string_view text) {
  const std::string want = AsciiLower(text);
  // An entry with a blank code trims to an empty string, which an empty text would otherwise
  // match.
  if (want.empty()) return 0;
  for (uint16_t n : list.nameIndex) {
    const CodeListEntry& e = list.entries[n];
    if (AsciiLower(Cp1252ToUtf8(e.name)) == want || Trimmed(e.code3) == want ||
        Trimmed(e.code2) == want)
      return static_cast<uint32_t>(e.number);
  }
  return 0;
}

std::vector<std::string> AllNames(const CodeList& list) {
  std::vector<std::string> out;
  for (uint16_t n : list.nameIndex) out.push_back(Cp1252ToUtf8(list.entries[n].name));
  return out;
}

}  // namespace

std::vector<std::string> Names::CountryNames() const { return AllNames(countries_); }
std::vector<std::string> Names::LanguageNames() const { return AllNames(languages_); }

std::string Names::CountryCode(uint32_t number) const {
  if (number >= countries_.entries.size()) return {};
  std::string code = Trimmed(countries_.entries[number].code3);
  for (char& c : code) c = AsciiUpper(c);
  return code;
}

std::string AsciiLower(std::string_view text) {
  std::string s(text);
  // Bytes from 0x80 up pass unchanged, so UTF-8 sequences stay whole, but an accented capital does
  // not match its small letter.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool Names::Load(Env& env, const std::string& installDir, std::string* warning) {
  const std::string countryPath = MakePath(installDir, "\\Data\\CountryList.txt");
  const std::string languagePath = MakePath(installDir, "\\Data\\LanguageList.txt");
  // Both lists are loaded before either is checked, so one missing file does not cost the other.
  LoadCodeList(env, countryPath, kCountryListCapacity, countries_);
  LoadCodeList(env, languagePath, kLanguageListCapacity, languages_);
  std::string missing;
  if (!HasCountries()) missing = countryPath;
  if (!HasLanguages()) missing += (missing.empty() ? "" : " and ") + languagePath;
  if (missing.empty()) return true;
  *warning = "no names in " + missing + "; countries and languages shown by number";
  return false;
}

std::string Names::CountryAsStored(uint32_t number) const { return StoredName(countries_, number); }
std::string Names::LanguageAsStored(uint32_t number) const { return StoredName(languages_, number); }
std::string Names::Country(uint32_t number) const { return Cp1252ToUtf8(CountryAsStored(number)); }
std::string Names::Language(uint32_t number) const { return Cp1252ToUtf8(LanguageAsStored(number)); }
uint32_t Names::FindCountry(std::string_view text) const { return FindIn(countries_, text); }
uint32_t Names::FindLanguage(std::string_view text) const { return FindIn(languages_, text); }

Names LoadNamesOrWarn(Env& env, const std::string& installDir, std::string_view command,
                      std::ostream& err) {
  Names names;
  std::string warning;
  if (!names.Load(env, installDir.empty() ? env.FindInstallDir() : installDir, &warning))
    err << "frqdb " << command << ": warning: " << warning << '\n';
  return names;
}

std::string RecordLanguage(const FrqRecord& r, const Names& names) {
  std::string name = names.Language(LanguageNumber(r));
  return name.empty() ? Cp1252ToUtf8(FieldView(r.languageName)) : name;
}

std::string RecordCountry(const FrqRecord& r, const Names& names) {
  const uint32_t n = r.countryNumber();
  // Country 0 returns before the look-up; without this the number fallback would show it as "0".
  if (n == 0) return {};
  std::string name = names.Country(n);
  return name.empty() ? std::to_string(n) : name;
}

std::string RecordLabel(const FrqRecord& r, const Names& names) {
  std::string label;
  // The separator depends on the label so far, not on the position: without a station name the
  // label starts at the frequency, with no leading comma.
  auto part = [&](const std::string& s) {
    if (!s.empty()) label += (label.empty() ? "" : ", ") + s;
  };
  part(Cp1252ToUtf8(FieldView(r.stationName)));
  part(KhzText(r.frequencyHz.get()) + " kHz");
  part(MinuteText(r.startMinute()) + "-" + MinuteText(r.endMinute()) + " " + DaysText(r));
  part(Cp1252ToUtf8(FieldView(r.siteName)));
  part(RecordCountry(r, names));
  return label;
}

}  // namespace zw::tool
