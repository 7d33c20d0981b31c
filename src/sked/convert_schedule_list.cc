#include "common/path.h"
#include "sked/ref_lookups.h"
#include "sked/schedule_parser.h"

namespace zw {

SkedCounts ParseScheduleList(SkedContext& ctx) {
  RefTableLookups lookups(ctx.ref);
  return ParseScheduleList(ctx, lookups);
}

SkedCounts ConvertScheduleList(SkedContext& ctx) {
  // Every table is complete before the first line is parsed; the country
  // resolution needs the country list and the ADM list together.
  LoadCodeList(MakePath(ctx.installDir, "\\Data\\LanguageList.txt"), kLanguageListCapacity,
               ctx.ref.languageList);
  LoadCodeList(MakePath(ctx.installDir, "\\Data\\CountryList.txt"), kCountryListCapacity,
               ctx.ref.countryList);
  LoadWmoRegions(ctx.installDir, ctx.ref.wmoRegions);
  LoadCityList(ctx.installDir, ctx.ref.cityList);
  LoadAdmList(ctx.workDir, ctx.ref.admList);
  return ParseScheduleList(ctx);
}

}  // namespace zw
