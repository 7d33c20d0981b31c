// The reference tables of one run, loaded by the conversion driver before the
// list is parsed and only read afterwards.
#pragma once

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

}  // namespace zw
