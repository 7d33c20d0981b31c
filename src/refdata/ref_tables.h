// The reference tables of one run, loaded by the conversion driver before the
// list is parsed and only read afterwards.
#pragma once

#include <string>
#include <vector>

#include "os/env.h"
#include "refdata/adm_list.h"
#include "refdata/code_list.h"
#include "refdata/geo.h"

namespace zw {

struct RefTables {
  CodeList languageList{kLanguageListCapacity};
  CodeList countryList{kCountryListCapacity};
  AdmList admList;
  WmoRegions wmoRegions;
  CityList cityList;  // Skedwise
  CityMap cityMap;    // Towerwise
};

enum class CityTable { kCityList, kCityMap };

/// Loads the language and country lists, the WMO regions, the city table the
/// program uses and the ADM list, in that order. Every table is complete
/// before the first line is parsed; a file that cannot be read leaves its
/// table empty and adds a warning that names it.
void LoadRefTables(Env& env, const std::string& installDir, const std::string& workDir, CityTable city,
                   RefTables& ref, std::vector<std::string>& warnings);

}  // namespace zw
