/*
 * Answers the line parser's questions by searching the loaded reference tables, which are held by
 * reference and must outlive this object and its workers.
 */
#include "sked/ref_lookups.h"

#include "refdata/country_code.h"

namespace zw {

RefTableLookups::RefTableLookups(const RefTables& ref)
    : ref_(ref), indexes_(std::make_shared<const Indexes>(Indexes{CityKeys(ref.cityList), WmoRegionIndex(ref.wmoRegions)})) {}

std::unique_ptr<ScheduleLookups> RefTableLookups::ForWorker() const {
  // Reuses the indexes already made, so a worker costs no second pass over the tables;
  // std::make_unique could not reach the private constructor.
  return std::unique_ptr<ScheduleLookups>(new RefTableLookups(ref_, indexes_));
}

int RefTableLookups::CountryNumber(const char* code) const {
  return countries_.Resolve(code, ref_.countryList, ref_.admList);
}

int RefTableLookups::LanguageNumber(char* languageName) const {
  return FindLanguageByName(ref_.languageList, languageName);
}

int RefTableLookups::Region(int longitudeMin, int latitudeMin) const {
  return indexes_->regions.Find(longitudeMin, latitudeMin);
}

bool RefTableLookups::HasCities() const { return !ref_.cityList.empty(); }

void RefTableLookups::ApplyCity(FrqRecord& r) const { ApplyCityLocation(ref_.cityList, indexes_->cityKeys, r); }

}  // namespace zw
