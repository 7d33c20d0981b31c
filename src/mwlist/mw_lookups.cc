/*
 * Answers the questions of a list line from the loaded reference tables, those for country and
 * region through the cache and index kept in the object.
 */
#include "mwlist/mw_lookups.h"

namespace zw {

int RefTableMwLookups::CountryNumber(const char* code) const {
  return countries_.Resolve(code, ref_.countryList, ref_.admList);
}
int RefTableMwLookups::LanguageByCode(const char code[2], char (&name)[25]) const {
  return FindLanguageByShortCode(ref_.languageList, code, name);
}
int RefTableMwLookups::LanguageByName(char* name) const { return FindLanguageByName(ref_.languageList, name); }
int RefTableMwLookups::Region(int longitudeMin, int latitudeMin) const {
  return regions_->Find(longitudeMin, latitudeMin);
}
// make_unique cannot reach the private constructor, hence the plain new.
std::unique_ptr<RefTableMwLookups> RefTableMwLookups::ForWorker() const {
  return std::unique_ptr<RefTableMwLookups>(new RefTableMwLookups(ref_, regions_));
}

}  // namespace zw
