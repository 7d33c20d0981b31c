// A list's country code to its numeric ISO 3166-1 code: a fixed table, then
// the country list by code, then the ADM list by way of the country's name.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "refdata/adm_list.h"
#include "refdata/code_list.h"

namespace zw {

/// code: the list's lower-cased three-character column, blanks included.
/// 0 when the code cannot be resolved.
int ResolveCountryCode(const char* code, const CodeList& countries, const AdmList& adm);

/// ResolveCountryCode with the numbers of the codes met before kept: the
/// lists hold a few hundred codes, searched one by one, and the same few come
/// on nearly every line. The lists must stay unchanged while it is used.
class CountryCodeCache {
 public:
  int Resolve(const char* code, const CodeList& countries, const AdmList& adm);

 private:
  std::unordered_map<uint32_t, int> numbers_;  // by the code's bytes and length
};

}  // namespace zw
