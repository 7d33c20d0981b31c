/*
 * Turns a typed language into a set of keys and list numbers, and tests records against that set.
 * LanguageKey brings typed text, list names and record texts to one form, and SameLanguage widens
 * a key to its synonyms. ResolveLanguage runs once and fills the LanguageWant that LanguageMatches
 * then takes for each record.
 */
#include "frqdb_tool/languages.h"

#include <algorithm>

#include "common/cp1252.h"
#include "common/strings.h"
#include "frqdb/record_fields.h"
#include "frqdb_tool/closest_names.h"

namespace zw::tool {

namespace {

bool Has(const std::vector<std::string>& keys, const std::string& key) {
  // An empty key matches nothing, so a record without a language text is not taken by its text.
  return !key.empty() && std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string RecordLanguageKey(const FrqRecord& r) { return LanguageKey(Cp1252ToUtf8(FieldView(r.languageName))); }

}  // namespace

std::string LanguageKey(std::string_view utf8) {
  std::string s = AsciiLower(utf8);
  auto trim = [&s] {
    while (!s.empty() && (s.back() == ' ' || s.back() == ',')) s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  };
  trim();
  // The first trim brings the bracket to the end, the second removes the blank before it: "English
  // (Digital), " becomes "english". A text that starts with its only bracket is kept whole.
  if (!s.empty() && s.back() == ')')
    if (const size_t open = s.rfind('('); open != std::string::npos && open > 0) s.resize(open);
  trim();
  return s;
}

bool ResolveLanguage(std::string_view typed, const Names& names,
                     const std::vector<const DbFile*>& files, LanguageWant* out, std::string* err) {
  LanguageWant want;
  want.typed = std::string(typed);
  want.keys = SameLanguage(LanguageKey(typed));
  // The list's name or code for the typed text ("de"), and all its names.
  if (const uint32_t n = names.FindLanguage(typed)) {
    want.numbers.push_back(n);
    for (const std::string& same : SameLanguage(LanguageKey(names.Language(n))))
      if (!Has(want.keys, same)) want.keys.push_back(same);
  }
  // Synonyms can have numbers of their own in the list; each number is added once.
  for (const std::string& key : std::vector<std::string>(want.keys))
    if (const uint32_t n = names.FindLanguage(key);
        n != 0 && std::find(want.numbers.begin(), want.numbers.end(), n) == want.numbers.end())
      want.numbers.push_back(n);
  bool known = !want.numbers.empty();
  std::vector<std::string> seen = names.LanguageNames();
  for (const DbFile* db : files) {
    for (const FrqRecord& r : db->records) {
      const std::string key = RecordLanguageKey(r);
      if (Has(want.keys, key)) known = true;
      const std::string text = Cp1252ToUtf8(FieldView(r.languageName));
      // Gathers the distinct spellings as stored, for the suggestions in the error.
      if (!key.empty() && std::find(seen.begin(), seen.end(), text) == seen.end()) seen.push_back(text);
    }
  }
  if (!known) {
    *err = "--language '" + want.typed + "': no such language in the records or the language list" +
           DidYouMean(typed, seen);
    return false;
  }
  *out = std::move(want);
  return true;
}

bool LanguageMatches(const LanguageWant& want, const FrqRecord& r, const Names& names) {
  // The record's text decides first; its number counts only when the text does not match.
  if (Has(want.keys, RecordLanguageKey(r))) return true;
  const uint32_t number = LanguageNumber(r);
  if (number == 0) return false;
  return std::find(want.numbers.begin(), want.numbers.end(), number) != want.numbers.end() ||
         Has(want.keys, LanguageKey(names.Language(number)));
}

}  // namespace zw::tool
