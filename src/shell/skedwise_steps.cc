#include <string>

#include "common/path.h"
#include "download/list_downloader.h"
#include "shell/program_steps.h"
#include "shell/schedule_body_check.h"
#include "sked/schedule_parser.h"

namespace zw {

bool SkedwiseDownloadStep(Env& env, RunState& run, const RunRequest& request, RunView& view,
                          RunResult& result) {
  if (!request.download) return true;
  view.SetStatusLine("download YSKE's Frq-List File \"YSKElist.txt\"");
  const std::string destination = MakePath(run.workDir, "\\InputList\\YSKElist.txt");
  ListDownloader downloader(env.MakeHttpClient(run.mainWindow), view, env);
  const SeasonCodes season = DeriveSeasonCodes(run.listUrl);
  downloader.SetBodyCheck([season] { return std::make_unique<ScheduleBodyCheck>(season); });
  const int code = downloader.DownloadWithRetry(run.listUrl, destination);
  if (code == kDownloadOk) {
    result.listDownloaded = true;
    return true;
  }
  // The failure also goes on the status line: some failures show nothing in
  // the status field.
  result.error = "the list download failed: " + DescribeDownloadResult(code);
  if (!downloader.failureDetail().empty()) result.error += " (" + downloader.failureDetail() + ")";
  result.error += "; code " + std::to_string(code) + ", address " + run.listUrl +
                  "; nothing was converted, any previous list is kept";
  view.SetStatusLine(result.error);
  return false;
}

bool SkedwiseConvertStep(Env& env, RunState& run, RunView& view, RunResult& result, DatabaseWriter& database) {
  run.season = DeriveSeasonCodes(run.listUrl);

  view.SetStatusLine("download ready: convert InputList\\YSKElist.txt --> Data\\FrqData0C.bin");
  SkedContext ctx{env, run.installDir, run.workDir, run.season, run.ref, run.frqTable, view, {}, &result.lines};
  ctx.writeAhead = &database;
  ctx.reportPending = &run.missingLocations;
  SkedCounts counts = ConvertScheduleList(ctx);
  result.warnings.insert(result.warnings.end(), ctx.warnings.begin(), ctx.warnings.end());
  result.listPath = MakePath(run.workDir, "\\InputList\\YSKElist.txt");
  // A list that is not there, cannot be read whole, or holds nothing that
  // the parser takes for a station never replaces a database.
  if (!counts.readError.empty() || counts.dataLines == 0) {
    result.error = ListFailure(result.listPath, counts.readError);
    view.SetStatusLine(result.error);
    return false;
  }
  if (counts.reportCreated) {
    result.missingLocationsPath = MakePath(run.workDir, "\\InputList\\YSKEMissingLocations.txt");
    result.missingLocations = counts.reportLines;
  }
  return true;
}

}  // namespace zw
