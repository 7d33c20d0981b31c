// The host's language and country lists: one text format, one loader, one
// table with entries addressed by number and a name index in name order.
//
//   columns 0-2 code3 | 4-5 code2 | 7-9 number | 11-60 name      ('/' = comment)
//   "deu de 276 Germany"
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/env.h"

namespace zw {

struct CodeListEntry {
  char code3[4] = {};  // lower-cased, blanks included
  char code2[3] = {};  // lower-cased
  char name[51] = {};  // case kept, trailing blanks removed
  int32_t number = 0;
};

class CodeList {
 public:
  /// Capacity: 500 for LanguageList, 1000 for CountryList.
  explicit CodeList(int capacity = 0);

  int capacity() const { return static_cast<int>(entries.size()); }

  /// First entry in nameIndex order whose name / code3 equals text.
  const CodeListEntry* FindByName(const char* text) const;
  const CodeListEntry* FindByCode3(const char* text) const;
  /// First entry in nameIndex order whose code2 is c0 c1.
  const CodeListEntry* FindByCode2(char c0, char c1) const;

  std::vector<CodeListEntry> entries;
  std::vector<uint16_t> nameIndex;
};

constexpr int kLanguageListCapacity = 500;
constexpr int kCountryListCapacity = 1000;

/// Fills list with capacity entries from the file; a missing file leaves it
/// with capacity empty entries and an empty name index. False with *err
/// (when given) when the file could not be read.
bool LoadCodeList(Env& env, const std::string& path, int capacity, CodeList& list,
                  std::string* err = nullptr);

/// Removes one trailing comma from text in place, then returns the number of
/// the language of that name, or 0.
int FindLanguageByName(const CodeList& languages, char* text);

/// Looks the two-character code up; on a hit copies the language's name into
/// out (at most 24 characters and a zero) and returns its number; otherwise 0
/// and out is left as it was.
int FindLanguageByShortCode(const CodeList& languages, const char code[2], char (&out)[25]);

}  // namespace zw
