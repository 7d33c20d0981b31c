#include "sked/ref_lookups.h"
#include "sked/schedule_parser.h"

namespace zw {

SkedCounts ParseScheduleList(SkedContext& ctx) {
  RefTableLookups lookups(ctx.ref);
  return ParseScheduleList(ctx, lookups);
}

SkedCounts ConvertScheduleList(SkedContext& ctx) {
  // The country resolution needs the country list and the ADM list together.
  LoadRefTables(ctx.env, ctx.installDir, ctx.workDir, CityTable::kCityList, ctx.ref, ctx.warnings);
  return ParseScheduleList(ctx);
}

}  // namespace zw
