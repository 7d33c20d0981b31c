// The whole MW list: parser with the sample pool and city grid, sorting into
// the table as it goes, and the database writer. Input: one byte (odd: pool filter on), then MWList.txt.
#include <filesystem>

#include "app/run_view.h"
#include "frqdb/db_writer.h"
#include "fuzz/fuzz_files.h"
#include "mwlist/mw_parser.h"
#include "os/env.h"
#include "mwlist/towerwise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  if (size == 0) return 0;
  fuzz::Scratch& scratch = fuzz::Scratch::Get();
  scratch.PutInWorkDir("\\InputList\\MWList.txt",
                       std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  FrqTable table;
  NullRunView view;
  MwContext ctx{{scratch.env(), scratch.installDir(), scratch.workDir(), table, view, {}, nullptr,
                 fuzz::Workers(), scratch.env()},
                fuzz::SampleRefTables(), fuzz::SamplePool(), (data[0] & 1) != 0};
  const MwCounts counts = ConvertMwList(ctx);
  ZW_FUZZ_CHECK(counts.recordsHandedIn == static_cast<long long>(table.Stored()));
  ZW_FUZZ_CHECK(counts.droppedInPool() == 0 || ctx.poolFilterOn);
  ZW_FUZZ_CHECK(table.Count() <= counts.recordsHandedIn);

  const WriteOutcome w = DatabaseWriter(kTowerwiseTraits, WebAddresses{}, MakeRunTime(scratch.env(), 1386267889),
                                        scratch.installDir(), scratch.env(), scratch.env())
                             .Finish(table);
  ZW_FUZZ_CHECK(w.ok);
  ZW_FUZZ_CHECK(w.written + w.skipped == table.Count());
  ZW_FUZZ_CHECK(std::filesystem::file_size(w.path) == FrqRecord::kSize * (static_cast<size_t>(w.written) + 1));
  return 0;
}
