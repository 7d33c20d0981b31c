#include "shell/run_sequence.h"

#include "common/path.h"
#include "frqdb/db_writer.h"
#include "platform/platform.h"
#include "shell/program_steps.h"

namespace zw {

namespace {
constexpr const char* kAddressSection = "Addresses";
}  // namespace

WebAddresses ReadWebAddresses(Settings& s) {
  WebAddresses w;
  w.scheduleListUrl = s.GetString(kAddressSection, "ScheduleList", w.scheduleListUrl);
  w.newsPageUrl = s.GetString(kAddressSection, "NewsPage", w.newsPageUrl);
  w.mwListSite = s.GetString(kAddressSection, "MwListSite", w.mwListSite);
  w.mwListUrl = s.GetString(kAddressSection, "MwList", w.mwListUrl);
  w.makerPage = s.GetString(kAddressSection, "MakerPage", w.makerPage);
  return w;
}

void PrepareRun(RunState& run, Settings& settings) {
  run.web = ReadWebAddresses(settings);
  run.workDir = MakePath(run.installDir, "\\Data\\Skedwise");
  run.listUrl = settings.GetString("URL", run.traits->urlKeyRead, DefaultListUrl(*run.traits, run.web));
}

bool NotifyHost(const RunState& run, int recordCount, std::string* err) {
  if (run.hostWindow == 0) return true;
  return platform::PostCompletion(run.hostWindow, kCompletionMessage, kCompletionWParam,
                                  static_cast<uint32_t>(recordCount), err);
}

RunResult ExecuteRun(RunState& run, const RunRequest& request, Settings& settings, RunView& view,
                     FileSystem& fs) {
  RunResult result;
  result.lines = LineTally(request.keepLineTexts);
  if (!request.url.empty()) run.listUrl = request.url;
  if (run.listUrl.size() > kListAddressMax) {
    result.exitCode = 1;
    result.error = "the list address is longer than " + std::to_string(kListAddressMax) +
                   " characters; nothing was converted";
    view.SetStatusLine(result.error);
    return result;
  }
  run.poolFilterOn = request.poolFilter;
  if (settings.WriteString("URL", run.traits->urlKeyWritten, run.listUrl)) {
    result.settingsPath = run.settingsPath;
    result.listAddress = run.listUrl;
  }

  if (run.traits->program == Program::kSkedwise) {
    if (!SkedwiseDownloadStep(run, request, view, result)) {
      result.exitCode = 1;
      return result;
    }
    SkedwiseConvertStep(run, view, result);
  } else {
    TowerwiseConvertStep(run, view, result);
    // Repeats show only now: refused by the sort or left out by the writer.
    std::vector<int> origin;
    const int parsedCount = run.parsedRecords.Count();
    SortParsedRecords(run.parsedRecords, run.frqTable, &origin);
    result.lines.RecordsKept(ParsedRecordsWritten(run.frqTable, origin, parsedCount));
  }
  WriteOutcome w = WriteDatabase(*run.traits, run.web, run.time, run.installDir, run.frqTable, fs);
  result.databasePath = w.path;
  result.recordsWritten = w.written;
  if (!w.ok) {
    result.exitCode = 1;
    result.error = w.error.empty() ? "cannot write " + w.path : w.error;
    view.SetStatusLine(result.error);
    return result;
  }
  // The host hears the number of data records in the file.
  std::string err;
  if (!NotifyHost(run, w.written, &err)) {
    result.exitCode = 3;
    result.error = "database written, but the host was not told: " + err;
  }
  return result;
}

}  // namespace zw
