#include "shell/run_sequence.h"

#include "common/path.h"
#include "frqdb/db_writer.h"
#include "shell/program_steps.h"

namespace zw {

namespace {
constexpr const char* kAddressSection = "Addresses";
}  // namespace

std::string ListFailure(const std::string& listPath, const std::string& readError) {
  if (!readError.empty()) return readError + "; nothing was converted, the old database is kept";
  return listPath + " holds no station lines; the old database is kept";
}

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

bool NotifyHost(Env& env, const RunState& run, int recordCount, std::string* err) {
  if (run.hostWindow == 0) return true;
  return env.NotifyHost(run.hostWindow, kCompletionMessage, kCompletionWParam,
                        static_cast<uint32_t>(recordCount), err);
}

RunResult ExecuteRun(RunState& run, const RunRequest& request, Settings& settings, RunView& view,
                     Env& env) {
  RunResult result;
  if (!request.url.empty()) run.listUrl = request.url;
  if (run.listUrl.size() > kListAddressMax) {
    result.exitCode = kExitRunFailed;
    result.error = "the list address is longer than " + std::to_string(kListAddressMax) +
                   " characters; nothing was converted";
    view.SetStatusLine(result.error);
    return result;
  }
  run.poolFilterOn = request.poolFilter;
  std::string saveError;
  if (!settings.WriteString("URL", run.traits->urlKeyWritten, run.listUrl, &saveError))
    result.warnings.push_back("the list address was not saved: " + saveError);

  bool converted;
  if (run.traits->program == Program::kSkedwise) {
    converted = SkedwiseDownloadStep(env, run, request, view, result) &&
                SkedwiseConvertStep(env, run, view, result);
  } else {
    converted = TowerwiseConvertStep(env, run, view, result);
    if (converted) SortParsedRecords(run.parsedRecords, run.frqTable);
  }
  if (!converted) {
    result.exitCode = kExitRunFailed;
    return result;
  }
  WriteOutcome w = WriteDatabase(*run.traits, run.web, run.time, run.installDir, run.frqTable, env);
  result.databasePath = w.path;
  result.recordsWritten = w.written;
  if (run.traits->program == Program::kTowerwise)
    result.counts.push_back({"repeats skipped", w.skipped});
  result.counts.push_back({"records written", w.written});
  if (!w.ok) {
    result.exitCode = kExitRunFailed;
    result.error = w.error.empty() ? "cannot write " + w.path : w.error;
    view.SetStatusLine(result.error);
    return result;
  }
  // The host hears the number of data records in the file.
  std::string err;
  if (!NotifyHost(env, run, w.written, &err)) {
    result.exitCode = kExitHostNotTold;
    result.error = "database written, but the host was not told: " + err;
  }
  return result;
}

}  // namespace zw
