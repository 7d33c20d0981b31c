#include "shell/program_steps.h"

#include <string>

#include "common/file_system.h"
#include "common/path.h"
#include "download/list_downloader.h"
#include "download/platform_transport.h"
#include "sked/schedule_parser.h"

namespace zw {

bool SkedwiseDownloadStep(RunState& run, const RunRequest& request, RunView& view, RunResult& result) {
  if (!request.download) return true;
  view.SetStatusLine("download YSKE's Frq-List File \"YSKElist.txt\"");
  const std::string destination = MakePath(run.workDir, "\\InputList\\YSKElist.txt");
  ListDownloader downloader(MakePlatformTransport(run.mainWindow), view, RealFileSystem());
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

void SkedwiseConvertStep(RunState& run, RunView& view, RunResult& result) {
  run.season = DeriveSeasonCodes(run.listUrl);

  view.SetStatusLine("download ready: convert InputList\\YSKElist.txt --> Data\\FrqData0C.bin");
  SkedContext ctx{run.installDir, run.workDir, run.season, run.ref, run.frqTable, view, &result.lines};
  SkedCounts counts = ConvertScheduleList(ctx);
  result.listPath = MakePath(run.workDir, "\\InputList\\YSKElist.txt");
  if (counts.reportCreated) {
    result.missingLocationsPath = MakePath(run.workDir, "\\InputList\\YSKEMissingLocations.txt");
    result.missingLocations = counts.reportLines;
  }
}

}  // namespace zw
