// A list's country code to its numeric ISO 3166-1 code: a fixed table, then
// the country list by code, then the ADM list by way of the country's name.
#pragma once

#include "refdata/adm_list.h"
#include "refdata/code_list.h"

namespace zw {

/// code: the list's lower-cased three-character column, blanks included.
/// 0 when the code cannot be resolved.
int ResolveCountryCode(const char* code, const CodeList& countries, const AdmList& adm);

}  // namespace zw
