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
  // A file that cannot be read leaves its table empty and is named among the
  // warnings.
  Env& env = ctx.env;
  std::string err;
  auto note = [&](bool ok) {
    if (!ok) ctx.warnings.push_back(err);
    err.clear();
  };
  note(LoadCodeList(env, MakePath(ctx.installDir, "\\Data\\LanguageList.txt"), kLanguageListCapacity,
                    ctx.ref.languageList, &err));
  note(LoadCodeList(env, MakePath(ctx.installDir, "\\Data\\CountryList.txt"), kCountryListCapacity,
                    ctx.ref.countryList, &err));
  note(LoadWmoRegions(env, ctx.installDir, ctx.ref.wmoRegions, &err));
  note(LoadCityList(env, ctx.installDir, ctx.ref.cityList, &err));
  note(LoadAdmList(env, ctx.workDir, ctx.ref.admList, &err));
  return ParseScheduleList(ctx);
}

}  // namespace zw
