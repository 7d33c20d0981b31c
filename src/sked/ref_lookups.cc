#include "sked/ref_lookups.h"

#include "refdata/country_code.h"

namespace zw {

int RefTableLookups::CountryNumber(const char* code) const {
  return countries_.Resolve(code, ref_.countryList, ref_.admList);
}

int RefTableLookups::LanguageNumber(char* languageName) const {
  return FindLanguageByName(ref_.languageList, languageName);
}

int RefTableLookups::Region(int longitudeMin, int latitudeMin) const {
  return regions_.Find(longitudeMin, latitudeMin);
}

bool RefTableLookups::HasCities() const { return !ref_.cityList.empty(); }

void RefTableLookups::ApplyCity(FrqRecord& r) const { ApplyCityLocation(ref_.cityList, cityKeys_, r); }

}  // namespace zw
