#include "sked/ref_lookups.h"
#include "sked/schedule_parser.h"
#include "threads/parallel_tasks.h"

namespace zw {

ListCounts RunScheduleConversion(SkedContext& ctx) {
  // The country resolution needs the country list and the ADM list together.
  auto load = [&] { LoadRefTables(ctx.env, ctx.installDir, ctx.workDir, CityTable::kCityList, ctx.ref, ctx.warnings); };
  if (ctx.besideLoading)
    RunBeside(ctx.threads, load, ctx.besideLoading);
  else
    load();
  const RefTableLookups lookups(ctx.ref);
  return ConvertScheduleList(ctx, lookups);
}

}  // namespace zw
