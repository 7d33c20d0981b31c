// The whole schedule list: parser, report and database writer, against the
// sample installation's reference data. Input: YSKElist.txt.
#include <filesystem>

#include "app/run_view.h"
#include "common/path.h"
#include "frqdb/db_writer.h"
#include "fuzz/fuzz_files.h"
#include "os/env.h"
#include "sked/ref_lookups.h"
#include "sked/schedule_parser.h"
#include "sked/season_code.h"
#include "sked/skedwise.h"

// Runs one list from file to database: the input is stored first because the converter opens it by
// path, conversion fills the table, and the writer then takes that same table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  fuzz::Scratch& scratch = fuzz::Scratch::Get();
  scratch.PutInWorkDir("\\InputList\\YSKElist.txt",
                       std::string_view(reinterpret_cast<const char*>(data), size));
  // New for each input, so the counts below concern this list alone.
  FrqTable table;
  NullRunView view;
  // The season comes from a fixed address, so the input decides the list text and nothing else.
  SkedContext ctx{{scratch.env(), scratch.installDir(), scratch.workDir(), table, view, {}, nullptr,
                   fuzz::Workers(), scratch.env()},
                  DeriveSeasonCodes("bib12.txt"), fuzz::SampleRefTables()};
  const ListCounts counts = ConvertScheduleList(ctx, RefTableLookups(ctx.ref));
  ZW_FUZZ_CHECK(counts.recordsTaken == table.Count());
  ZW_FUZZ_CHECK(counts.dataLines <= counts.linesRead);
  ZW_FUZZ_CHECK(counts.reportLines <= counts.dataLines);
  for (int i = 1; i < table.Count(); ++i)  // the table's order holds
    ZW_FUZZ_CHECK(CompareRecordsSkedwise(table[i], table[i - 1]) != 0);

  // A fixed time in place of the clock, so that a replayed input does not depend on when it runs.
  const WriteOutcome w = DatabaseWriter(kSkedwiseTraits, WebAddresses{}, MakeRunTime(scratch.env(), 1386267889),
                                        scratch.installDir(), scratch.env(), scratch.env())
                             .Finish(table);
  ZW_FUZZ_CHECK(w.ok);
  ZW_FUZZ_CHECK(w.written == table.Count());
  // One record more than was written, for the header: 10 records make 11 * 348 = 3828 bytes.
  ZW_FUZZ_CHECK(std::filesystem::file_size(w.path) == FrqRecord::kSize * (static_cast<size_t>(w.written) + 1));
  return 0;
}
