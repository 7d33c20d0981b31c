// Which records a --language names. The two lists spell languages their own
// ways (the schedule list "Persian", the medium-wave list's code through the
// host's language list "Farsi"), so a language is matched through one table
// of the names that mean the same language (language_names.cc), by the
// record's own text and by the host list's name for its language number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frqdb/frq_record.h"
#include "frqdb_tool/db_file.h"
#include "frqdb_tool/names.h"

namespace zw::tool {

/// A language text as compared: ASCII lower case, without a closing ','
/// ("English," as a list has it), a closing "(...)" ("English (Digital)")
/// and blanks at either end.
std::string LanguageKey(std::string_view utf8);

/// The names of one language in the table of alternative names, as keys;
/// just the key itself when the table has no row for it.
std::vector<std::string> SameLanguage(const std::string& key);

/// A --language resolved: every spelling that names it and the host list's
/// numbers of those spellings (or of the list code typed).
struct LanguageWant {
  std::string typed;
  std::vector<std::string> keys;
  std::vector<uint32_t> numbers;
};

/// Resolves typed (UTF-8) against the host's list and the records of files.
/// A language that neither the list nor any record names is refused: false
/// with *err ("no such language ..."), with the closest names.
bool ResolveLanguage(std::string_view typed, const Names& names,
                     const std::vector<const DbFile*>& files, LanguageWant* out, std::string* err);

/// True when the record's language is the one wanted.
bool LanguageMatches(const LanguageWant& want, const FrqRecord& r, const Names& names);

}  // namespace zw::tool
