#include "shell/program_steps.h"

#include <cstring>

#include "sked/schedule_parser.h"
#include "sked/season_code.h"

namespace zw {

bool SkedwiseDownloadStep(RunState& run, const RunRequest& request, RunView& view, RunResult& result) {
  (void)run;
  (void)view;
  if (!request.download) return true;
  result.error = "the download is not built yet; use --no-download with a list in the input folder";
  return false;
}

void SkedwiseConvertStep(RunState& run, RunView& view, RunResult& result) {
  SeasonCodes season = DeriveSeasonCodes(run.listUrl);
  std::memcpy(run.seasonCodeAsIs, season.asIs, sizeof(run.seasonCodeAsIs));
  std::memcpy(run.seasonCode, season.code, sizeof(run.seasonCode));

  view.SetStatusLine("download ready: convert InputList\\YSKElist.txt --> Data\\FrqData0C.bin");
  SkedContext ctx{run.installDir, run.workDir, season, run.ref, run.frqTable, view};
  SkedCounts counts = ConvertScheduleList(ctx);
  result.counts.push_back({"lines read", counts.linesRead});
  result.counts.push_back({"data lines", counts.dataLines});
  result.counts.push_back({"report lines", counts.reportLines});
}

}  // namespace zw
