/*
 * Runs the loaders one after another into the run's tables, carrying on past a file that cannot be
 * read and turning each failure into one warning.
 */
#include "refdata/ref_tables.h"

#include "common/path.h"

namespace zw {

void LoadRefTables(Env& env, const std::string& installDir, const std::string& workDir, CityTable city,
                   RefTables& ref, std::vector<std::string>& warnings) {
  std::string err;
  // The loader runs as the argument, so err is already filled here; clearing it keeps one file's
  // message out of the next warning.
  auto note = [&](bool ok) {
    if (!ok) warnings.push_back(err);
    err.clear();
  };
  note(LoadCodeList(env, MakePath(installDir, "\\Data\\LanguageList.txt"), kLanguageListCapacity,
                    ref.languageList, &err));
  note(LoadCodeList(env, MakePath(installDir, "\\Data\\CountryList.txt"), kCountryListCapacity,
                    ref.countryList, &err));
  note(LoadWmoRegions(env, installDir, ref.wmoRegions, &err));
  if (city == CityTable::kCityList)
    note(LoadCityList(env, installDir, ref.cityList, &err));
  else
    note(LoadCityMap(env, installDir, ref.cityMap, &err));
  note(LoadAdmList(env, workDir, ref.admList, &err));
}

}  // namespace zw
