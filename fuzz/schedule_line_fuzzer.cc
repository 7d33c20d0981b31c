// The schedule line parser against the sample installation's reference data.
// Input: the list address's last characters (season code) @@ lines.
#include <cstring>

#include "fuzz/fuzz_files.h"
#include "sked/ref_lookups.h"
#include "sked/schedule_line.h"
#include "sked/season_code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  const auto parts = fuzz::Parts(data, size, 2);
  const SeasonCodes season = DeriveSeasonCodes(parts[0]);
  const RefTableLookups lookups(fuzz::SampleRefTables());
  for (std::string_view line : fuzz::Lines(parts[1])) {
    FrqRecord r;
    if (!BuildScheduleRecord(line, season, lookups, r)) continue;
    ZW_FUZZ_CHECK(r.frequencyHz.get() >= 100000);
    ZW_FUZZ_CHECK(fuzz::TextFieldsTerminated(r));
    if (r.longitudeMin.get() == 0 && r.latitudeMin.get() == 0) lookups.ApplyCity(r);
  }
  return 0;
}
