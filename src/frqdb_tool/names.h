// Country and language names from the host's Data/CountryList.txt and
// Data/LanguageList.txt, for showing records to a person.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frqdb/frq_record.h"
#include "os/env.h"
#include "refdata/code_list.h"

namespace zw::tool {

class Names {
 public:
  /// No lists: every name is empty and every look-up finds nothing.
  Names() = default;

  /// Loads both lists of the installation at installDir. False with
  /// *warning naming the file when either list is missing or empty; the other
  /// list is still used.
  bool Load(Env& env, const std::string& installDir, std::string* warning);

  bool HasCountries() const { return !countries_.nameIndex.empty(); }
  bool HasLanguages() const { return !languages_.nameIndex.empty(); }

  /// The name of a country or language number as UTF-8; empty when the list
  /// has no such number (or was not loaded).
  std::string Country(uint32_t number) const;
  std::string Language(uint32_t number) const;
  /// The same names as the lists store them (Windows-1252).
  std::string CountryAsStored(uint32_t number) const;
  std::string LanguageAsStored(uint32_t number) const;

  /// Every name of the list, UTF-8, in the list's order (for suggestions).
  std::vector<std::string> CountryNames() const;
  std::vector<std::string> LanguageNames() const;
  /// The country's three-letter code in the list, upper case; empty when none.
  std::string CountryCode(uint32_t number) const;

  /// The number of the country whose name, three-letter or two-letter code
  /// equals text (UTF-8, ASCII letters without regard to case); 0 when none.
  uint32_t FindCountry(std::string_view text) const;
  /// The same for languages.
  uint32_t FindLanguage(std::string_view text) const;

 private:
  CodeList countries_{kCountryListCapacity};
  CodeList languages_{kLanguageListCapacity};
};

/// Names of the installation at installDir, or of the one the converters
/// would use (Env::FindInstallDir) when installDir is empty. Without the
/// lists writes one warning, "frqdb COMMAND: warning: ...", to err.
Names LoadNamesOrWarn(Env& env, const std::string& installDir, std::string_view command,
                      std::ostream& err);

/// The record's language as UTF-8: the list's name for its language number,
/// else the record's own language text.
std::string RecordLanguage(const FrqRecord& r, const Names& names);
/// The record's country as UTF-8: the list's name for its country number, or
/// the number itself when the list has none; empty for country 0.
std::string RecordCountry(const FrqRecord& r, const Names& names);

/// A one-line label of a record as UTF-8 (a map dot's title, a bookmark):
/// "STATION, KHZ kHz, HH:MM-HH:MM DAYS, SITE, COUNTRY", parts left out when
/// empty.
std::string RecordLabel(const FrqRecord& r, const Names& names);

/// ASCII lower case, for comparing names typed on the command line.
std::string AsciiLower(std::string_view text);

}  // namespace zw::tool
