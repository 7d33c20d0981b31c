// The MW list line parser against the sample installation's reference data.
// Input: lines.
#include <cstring>

#include "fuzz/fuzz_files.h"
#include "mwlist/mw_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  const RefTableMwLookups lookups(fuzz::SampleRefTables());
  for (std::string_view line : fuzz::Lines(std::string_view(reinterpret_cast<const char*>(data), size))) {
    FrqRecord r;
    if (!BuildMwRecord(line, lookups, r)) continue;
    ZW_FUZZ_CHECK(r.frequencyHz.get() >= 1000 && r.frequencyHz.get() % 1000 == 0);
    ZW_FUZZ_CHECK(r.region() <= 7);
    ZW_FUZZ_CHECK(fuzz::TextFieldsTerminated(r));
  }
  return 0;
}
