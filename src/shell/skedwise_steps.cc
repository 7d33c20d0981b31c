/*
 * Fetches the schedule list and converts it into the database, in steps that hand the new list on
 * through run.pendingList. The download step leaves a fetched list in a temporary file, the
 * convert step reads that file through an Env wrapper that puts it in place of the installed list,
 * and CommitDownloadedList then gives it the list file's name. The commit belongs after the
 * database is written, since an earlier one would replace the old list even when the conversion
 * fails. Without a download nothing is pending: the installed list is converted and the commit has
 * nothing to do.
 */
#include <string>

#include "common/numbers.h"
#include "common/path.h"
#include "download/list_downloader.h"
#include "shell/program_steps.h"
#include "shell/schedule_body_check.h"
#include "sked/schedule_parser.h"

namespace zw {

namespace {

constexpr const char* kDownloadSection = "Download";

// A whole number from 1 to max, or 0 for anything else.
int PositiveSetting(const std::string& text, int max) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // Digits are added only while n is at most max, so n cannot overflow however long the number is:
  // with max 100, "1234" stops at 123, which the range test below still rejects.
  long long n = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
    if (n <= max) n = n * 10 + (text[i] - '0');
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // No digits covers blank text and a sign as in "+5"; an i short of the end covers whatever
  // follows the number, as in "30s" or "4 5".
  if (digits == 0 || i != text.size() || n < 1 || n > max) return 0;
  return static_cast<int>(n);
}

// The download's limits: the command line's time limit, else the settings
// file's section "Download", else the defaults.
DownloadLimits ReadDownloadLimits(Env& env, const RunState& run, const RunRequest& request,
                                  RunResult& result) {
  DownloadLimits limits;
  if (!run.settingsPath.empty()) {
    std::unique_ptr<Settings> settings = env.OpenSettings(run.settingsPath);
    const struct {
      const char* key;
      int max;
      // Null for the size limit, which is kept in bytes as an int64_t and so cannot be set through
      // an int pointer.
      int* value;
    } keys[] = {{"TimeoutSeconds", kMaxDownloadSeconds, &limits.timeoutSeconds},
                {"MaxBodyMiB", kMaxBodyMiB, nullptr}};
    for (const auto& k : keys) {
      // Settings that could not be opened read as empty text, just like a missing key: the default
      // stands and no warning is given.
      const std::string text = settings != nullptr ? settings->GetString(kDownloadSection, k.key, "") : "";
      if (text.empty()) continue;
      const int n = PositiveSetting(text, k.max);
      if (n == 0) {
        result.warnings.push_back(std::string(k.key) + "=" + text + " in [" + kDownloadSection + "] of " +
                                  run.settingsPath + " is not a whole number from 1 to " +
                                  std::to_string(k.max) + "; the default is used");
      } else if (k.value != nullptr) {
        *k.value = n;
      } else {
        // MiB to bytes: 3 gives 3145728. n is widened before the shift because from 2048 on the
        // result no longer fits an int.
        limits.maxBodyBytes = int64_t{n} << 20;
      }
    }
  }
  // Applied last so that the command line wins over the settings file; 0 or less leaves the limit
  // as it is.
  if (request.timeoutSeconds > 0) limits.timeoutSeconds = request.timeoutSeconds;
  return limits;
}

// The files of the run as they are, but the list read from the downloaded
// body that has not yet taken the list file's place.
class PendingListEnv : public Env {
 public:
  // inner is held by reference and must outlive this object.
  PendingListEnv(Env& inner, std::string listPath, std::string pendingPath)
      : inner_(inner), listPath_(std::move(listPath)), pendingPath_(std::move(pendingPath)) {}

  // Stat and OpenInput have to map alike, or the file information could describe the old list
  // while the bytes come from the new one.
  FileInfo Stat(const std::string& path) override { return inner_.Stat(Mapped(path)); }
  std::unique_ptr<InputFile> OpenInput(const std::string& path, std::string* err) override {
    std::unique_ptr<InputFile> in = inner_.OpenInput(Mapped(path), err);
    // The message is extended in place, so err must point to a string. The prefix tells that the
    // downloaded copy failed, although the caller asked for the installed path.
    if (in == nullptr && path == listPath_) *err = "cannot read the downloaded list: " + *err;
    return in;
  }
  // Writing and removing use the path as given, so neither is ever redirected to the pending file.
  std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) override {
    return inner_.CreateReplacing(path, err);
  }
  bool RemoveFile(const std::string& path, std::string* err) override { return inner_.RemoveFile(path, err); }
  bool CreateFolder(const std::string& path, std::string* err) override { return inner_.CreateFolder(path, err); }
  std::vector<std::string> ListFiles(const std::string& folder, std::string_view prefix) override {
    return inner_.ListFiles(folder, prefix);
  }
  std::unique_ptr<Settings> OpenSettings(const std::string& path) override { return inner_.OpenSettings(path); }
  std::string FindInstallDir() override { return inner_.FindInstallDir(); }
  bool NotifyHost(uint32_t hostWindow, uint32_t message, uint32_t wParam, uint32_t lParam,
                  std::string* err) override {
    return inner_.NotifyHost(hostWindow, message, wParam, lParam, err);
  }
  std::unique_ptr<HttpTransport> MakeHttpClient(uintptr_t ownerWindow) override {
    return inner_.MakeHttpClient(ownerWindow);
  }
  int64_t NowSeconds() override { return inner_.NowSeconds(); }
  int64_t MonotonicMs() override { return inner_.MonotonicMs(); }
  bool ToLocalDate(int64_t seconds, LocalDate* out) override { return inner_.ToLocalDate(seconds, out); }
  void Pause(int ms) override { inner_.Pause(ms); }
  std::optional<std::string> Variable(const char* name) override { return inner_.Variable(name); }
  bool StderrIsTerminal() override { return inner_.StderrIsTerminal(); }

 private:
  // The texts are compared exactly, so a reader has to spell the path just as ListPath does; any
  // other spelling reaches the installed list.
  const std::string& Mapped(const std::string& path) const { return path == listPath_ ? pendingPath_ : path; }

  Env& inner_;
  std::string listPath_, pendingPath_;
};

std::string ListPath(const RunState& run) { return MakePath(run.workDir, "\\InputList\\YSKElist.txt"); }

}  // namespace

bool SkedwiseDownloadStep(Env& env, RunState& run, const RunRequest& request, RunView& view,
                          RunResult& result) {
  // Drops a list still pending from an earlier call, so that the convert step cannot take it for
  // this run's.
  run.pendingList.reset();
  if (!request.download) return true;
  view.SetStatusLine("download YSKE's Frq-List File \"YSKElist.txt\"");
  const std::string destination = ListPath(run);
  ListDownloader downloader(env.MakeHttpClient(run.mainWindow), view, env);
  const SeasonCodes season = DeriveSeasonCodes(run.listUrl);
  // The season is captured by value, so each check that the factory makes is independent of this
  // function's variables.
  downloader.SetBodyCheck([season] { return std::make_unique<ScheduleBodyCheck>(season); });
  downloader.SetLimits(ReadDownloadLimits(env, run, request, result));
  // The list file is replaced only once the database is written.
  downloader.KeepPending(true);
  const int code = downloader.DownloadWithRetry(run.listUrl, destination);
  if (code == kDownloadOk) {
    // Ownership moves to the run, because the downloader ends with this function and the list is
    // still to be read and committed.
    run.pendingList = downloader.TakePendingList();
    result.listDownloaded = true;
    return true;
  }
  // The failure also goes on the status line: some failures show nothing in
  // the status field.
  const int attempts = downloader.attempts();
  result.error = "the list download failed after " + std::to_string(attempts) +
                 (attempts == 1 ? " attempt: " : " attempts: ") + DescribeDownloadResult(code);
  if (!downloader.failureDetail().empty()) result.error += " (" + downloader.failureDetail() + ")";
  result.error += "; code " + std::to_string(code) + ", address " + run.listUrl +
                  "; nothing was converted, any previous list is kept";
  view.SetStatusLine(result.error);
  return false;
}

bool CommitDownloadedList(RunState& run, RunResult& result) {
  if (run.pendingList == nullptr) return true;
  // Taken out of the run before the attempt: whether or not the commit succeeds, a second call
  // finds nothing pending.
  std::unique_ptr<OutputFile> pending = std::move(run.pendingList);
  std::string err;
  if (pending->Commit(&err)) return true;
  // The list file is still the old one, so the summary must not mark it as downloaded. The failure
  // is only a warning, as the database is already written.
  result.listDownloaded = false;
  result.warnings.push_back("the database was written from the downloaded list, but the list file was not "
                            "replaced: " + err);
  return false;
}

bool SkedwiseConvertStep(Env& env, RunState& run, RunView& view, RunResult& result, DatabaseWriter& database) {
  // Derived here as well as in the download step, since a run without a download needs it too.
  run.season = DeriveSeasonCodes(run.listUrl);

  view.SetStatusLine("download ready: convert InputList\\YSKElist.txt --> Data\\FrqData0C.bin");
  result.listPath = ListPath(run);
  // A downloaded list is read where the download left it.
  std::unique_ptr<PendingListEnv> pendingEnv;
  // Only the path is borrowed; run.pendingList keeps the file for the later commit. The wrapper is
  // declared outside the condition because listEnv refers to it during the whole conversion.
  if (run.pendingList != nullptr)
    pendingEnv = std::make_unique<PendingListEnv>(env, result.listPath, run.pendingList->TemporaryPath());
  Env& listEnv = pendingEnv != nullptr ? static_cast<Env&>(*pendingEnv) : env;
  // The converting thread is one of run.threads, so the rest may be helpers: 8 gives 7, and 1
  // gives 0.
  SkedContext ctx{listEnv, run.installDir, run.workDir, run.season, run.ref, run.frqTable, view, {}, &result.lines,
                  run.threads - 1, *run.threadStarter};
  ctx.writeAhead = &database;
  ctx.reportPending = &run.missingLocations;
  SkedCounts counts = ConvertScheduleList(ctx);
  // Copied before the failure check, so that a failed conversion still reports its warnings.
  result.warnings.insert(result.warnings.end(), ctx.warnings.begin(), ctx.warnings.end());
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
