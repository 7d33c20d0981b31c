#include "sked/ref_lookups.h"

#include "refdata/country_code.h"

namespace zw {

int RefTableLookups::CountryNumber(const char* code) const {
  // Codes of up to 3 characters, the ones the list's column holds, are kept.
  uint32_t key = 0;
  size_t n = 0;
  for (; n < 4 && code[n] != '\0'; ++n) key = key << 8 | static_cast<unsigned char>(code[n]);
  if (n > 3) return ResolveCountryCode(code, ref_.countryList, ref_.admList);
  key |= static_cast<uint32_t>(n) << 24;
  auto it = countryByCode_.find(key);
  if (it != countryByCode_.end()) return it->second;
  const int number = ResolveCountryCode(code, ref_.countryList, ref_.admList);
  countryByCode_.emplace(key, number);
  return number;
}

int RefTableLookups::LanguageNumber(char* languageName) const {
  return FindLanguageByName(ref_.languageList, languageName);
}

int RefTableLookups::Region(int longitudeMin, int latitudeMin) const {
  return FindWmoRegion(ref_.wmoRegions, longitudeMin, latitudeMin);
}

bool RefTableLookups::HasCities() const { return !ref_.cityList.empty(); }

void RefTableLookups::ApplyCity(FrqRecord& r) const { ApplyCityLocation(ref_.cityList, cityKeys_, r); }

}  // namespace zw
