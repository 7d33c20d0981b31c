#include "sked/ref_lookups.h"
#include "sked/schedule_parser.h"

namespace zw {

ListCounts RunScheduleConversion(SkedContext& ctx) {
  // The country resolution needs the country list and the ADM list together.
  LoadRefTables(ctx.env, ctx.installDir, ctx.workDir, CityTable::kCityList, ctx.ref, ctx.warnings);
  const RefTableLookups lookups(ctx.ref);
  return ConvertScheduleList(ctx, lookups);
}

}  // namespace zw
