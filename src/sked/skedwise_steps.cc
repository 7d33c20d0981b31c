#include <string>

#include "common/numbers.h"
#include "common/path.h"
#include "download/list_downloader.h"
#include "frqdb/db_writer.h"
#include "sked/list_banner_note.h"
#include "sked/schedule_body_check.h"
#include "sked/list_facts.h"
#include "sked/schedule_parser.h"
#include "sked/season.h"
#include "sked/skedwise.h"

namespace zw {

namespace {

constexpr const char* kDownloadSection = "Download";

// A whole number from 1 to max, or 0 for anything else.
int PositiveSetting(const std::string& text, int max) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  long long n = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
    if (n <= max) n = n * 10 + (text[i] - '0');
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (digits == 0 || i != text.size() || n < 1 || n > max) return 0;
  return static_cast<int>(n);
}

// The download's limits: the command line's time limit, else the settings
// file's section "Download", else the defaults.
DownloadLimits ReadDownloadLimits(Env& env, const RunState& run, int timeoutSeconds, RunResult& result) {
  DownloadLimits limits;
  if (!run.settingsPath.empty()) {
    std::unique_ptr<Settings> settings = env.OpenSettings(run.settingsPath);
    const struct {
      const char* key;
      int max;
      int* value;
    } keys[] = {{"TimeoutSeconds", kMaxDownloadSeconds, &limits.timeoutSeconds},
                {"MaxBodyMiB", kMaxBodyMiB, nullptr}};
    for (const auto& k : keys) {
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
        limits.maxBodyBytes = int64_t{n} << 20;
      }
    }
  }
  if (timeoutSeconds > 0) limits.timeoutSeconds = timeoutSeconds;
  return limits;
}

// The files of the run as they are, but the list read from the downloaded
// body that has not yet taken the list file's place.
class PendingListEnv : public Env {
 public:
  PendingListEnv(Env& inner, std::string listPath, std::string pendingPath)
      : inner_(inner), listPath_(std::move(listPath)), pendingPath_(std::move(pendingPath)) {}

  FileInfo Stat(const std::string& path) override { return inner_.Stat(Mapped(path)); }
  std::unique_ptr<InputFile> OpenInput(const std::string& path, std::string* err) override {
    std::unique_ptr<InputFile> in = inner_.OpenInput(Mapped(path), err);
    if (in == nullptr && path == listPath_) *err = "cannot read the downloaded list: " + *err;
    return in;
  }
  std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) override {
    return inner_.CreateReplacing(path, err);
  }
  bool RemoveFile(const std::string& path, std::string* err) override { return inner_.RemoveFile(path, err); }
  bool RenameFile(const std::string& from, const std::string& to, std::string* err) override {
    return inner_.RenameFile(from, to, err);
  }
  bool IsLink(const std::string& path) override { return inner_.IsLink(path); }
  std::unique_ptr<FileLock> LockFile(const std::string& path, bool* busy, std::string* err) override {
    return inner_.LockFile(path, busy, err);
  }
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
  void HoldStops(bool hold) override { inner_.HoldStops(hold); }
  std::thread StartThread(std::function<void()> body) override { return inner_.StartThread(std::move(body)); }
  int ProcessorCount() override { return inner_.ProcessorCount(); }

 private:
  const std::string& Mapped(const std::string& path) const { return path == listPath_ ? pendingPath_ : path; }

  Env& inner_;
  std::string listPath_, pendingPath_;
};

std::string ListPath(const RunState& run) { return MakePath(run.workDir, kScheduleListFile); }

}  // namespace

namespace {

// What the list in place was fetched with, to ask the server whether it has
// changed: only while the list is still the one they came with, from the
// same address, and the database converted from it is there.
ListValidators ValidatorsFor(Env& env, const RunState& run, bool downloadAnyway,
                             const std::optional<ListFacts>& known, const std::string& url) {
  if (downloadAnyway || !known || known->address != url) return {};
  const FileInfo list = env.Stat(ListPath(run));
  if (!list.regular || list.size != known->listBytes ||
      !env.Stat(MakePath(run.installDir, run.traits->dbFilePattern)).regular)
    return {};
  return {known->etag, known->lastModified};
}

int Fetch(ListDownloader& downloader, Env& env, const RunState& run, bool downloadAnyway,
          const std::optional<ListFacts>& known, const std::string& url) {
  const SeasonCodes season = DeriveSeasonCodes(url);
  downloader.SetBodyCheck([season] { return std::make_unique<ScheduleBodyCheck>(season); });
  downloader.SetValidators(ValidatorsFor(env, run, downloadAnyway, known, url));
  return downloader.DownloadWithRetry(url, ListPath(run));
}

// The address of the season before when the list address names the
// current season, whose list the compiler may not have published yet.
std::optional<std::string> SeasonBeforeAddress(const RunState& run) {
  const ListSeason s = CheckListSeason(run.listUrl, run.time.now);
  if (!s.named || !(s.listed == s.current)) return std::nullopt;
  return WithSeasonCode(run.listUrl, SeasonBefore(s.current));
}

std::string SeasonOf(const std::string& url) {
  const std::optional<Season> s = SeasonFromCode(DeriveSeasonCodes(url).seasonCodeAsIs);
  return s ? SeasonCodeText(*s, false).value_or("") : "";
}

}  // namespace

bool SkedwiseRun::Download(Env& env, RunState& run, const RunRequest&, RunView& view, RunResult& result) {
  pendingList.reset();
  fetchedUrl.clear();
  listFacts.reset();
  if (!download) return true;
  view.SetStatusLine("download YSKE's Frq-List File \"YSKElist.txt\"");
  std::optional<ListFacts> known;
  if (ListFacts f; ReadListFacts(env, ListFactsPath(run.workDir), &f)) known = std::move(f);
  ListDownloader downloader(env.MakeHttpClient(run.mainWindow), view, env);
  downloader.SetLimits(ReadDownloadLimits(env, run, timeoutSeconds, result));
  // The list file is replaced only once the database is written.
  downloader.KeepPending(true);
  std::string url = run.listUrl;
  int code = Fetch(downloader, env, run, downloadAnyway, known, url);
  if (code == kDownloadNotFound && !view.StopRequested()) {
    // The saved address stays the current season's: the next run asks for it again.
    if (const std::optional<std::string> before = SeasonBeforeAddress(run)) {
      result.warnings.push_back("the list of the current season " + SeasonOf(url) + " is not there yet (" + url +
                                " answered 404); the list of the season before, " + SeasonOf(*before) +
                                ", is fetched instead: " + *before);
      url = *before;
      code = Fetch(downloader, env, run, downloadAnyway, known, url);
    }
  }
  if (code == kDownloadNotModified) {
    result.databaseStays = "the list is unchanged since " +
                           (!known->lastModified.empty() ? known->lastModified : UtcTimeText(known->downloadedAt));
    view.SetStatusLine(result.databaseStays + "; the database stays");
    NoteListBanner(known->banner, url, run.time.now, result);
    return true;
  }
  if (code == kDownloadOk) {
    pendingList = downloader.TakePendingList();
    fetchedUrl = url;
    ListFacts fetched;
    fetched.address = url;
    fetched.downloadedAt = run.time.now;
    fetched.etag = downloader.receivedValidators().etag;
    fetched.lastModified = downloader.receivedValidators().lastModified;
    listFacts = std::move(fetched);
    result.listDownloaded = true;
    return true;
  }
  // The failure also goes on the status line: some failures show nothing in
  // the status field.
  const int attempts = downloader.attempts();
  result.error = "the list download failed after " + std::to_string(attempts) +
                 (attempts == 1 ? " attempt: " : " attempts: ") + DescribeDownloadResult(code);
  if (!downloader.failureDetail().empty()) result.error += " (" + downloader.failureDetail() + ")";
  result.error += "; code " + std::to_string(code) + ", address " + url +
                  "; nothing was converted, any previous list is kept";
  view.SetStatusLine(result.error);
  return false;
}

bool SkedwiseRun::AddDownloadedList(Env& env, RunState& run, FileSwitch& files, RunResult& result) {
  std::string err;
  if (pendingList != nullptr) {
    std::unique_ptr<OutputFile> pending = std::move(pendingList);
    if (!files.Add(*pending, ListPath(run), &err)) {
      result.listDownloaded = false;
      result.warnings.push_back("the database was written from the downloaded list, but the list file was not "
                                "replaced: " + err);
      return false;
    }
  }
  // After the list in the switch: its facts never claim a newer list. Facts
  // that cannot be written go, so that none describe another list.
  if (listFacts) {
    const std::string path = ListFactsPath(run.workDir);
    std::unique_ptr<OutputFile> facts = StartListFacts(env, path, *listFacts, &err);
    if (facts == nullptr || !files.Add(*facts, path, &err)) {
      files.AddRemoval(path);
      result.warnings.push_back("what is known of the list (its season, its download) was not saved: " + err);
    }
  }
  return true;
}

bool SkedwiseRun::Convert(Env& env, RunState& run, const RunRequest&, RunView& view, RunResult& result,
                          DatabaseWriter& database) {
  const std::string& address = fetchedUrl.empty() ? run.listUrl : fetchedUrl;
  season = DeriveSeasonCodes(address);

  view.SetStatusLine("download ready: convert InputList\\YSKElist.txt --> Data\\FrqData0C.bin");
  result.listPath = ListPath(run);
  // A downloaded list is read where the download left it.
  std::unique_ptr<PendingListEnv> pendingEnv;
  if (pendingList != nullptr)
    pendingEnv = std::make_unique<PendingListEnv>(env, result.listPath, pendingList->TemporaryPath());
  Env& listEnv = pendingEnv != nullptr ? static_cast<Env&>(*pendingEnv) : env;
  SkedContext ctx{{listEnv, run.installDir, run.workDir, run.frqTable, view, {}, &result.lines, run.threads - 1,
                   *run.threadStarter},
                  season, run.ref};
  ctx.writeAhead = &database;
  ctx.reportPending = &missingLocations;
  ctx.besideLoading = run.besideLoading;
  // The list's title says which day its digits count from. A list that is
  // not there is the conversion's to report.
  ListBanner banner;
  std::string bannerError;
  if (!ReadListBannerFile(listEnv, result.listPath, &banner, &bannerError) && listEnv.Stat(result.listPath).exists) {
    result.error = ListFailure(result.listPath, bannerError);
    view.SetStatusLine(result.error);
    return false;
  }
  ctx.dayOne = banner.dayOne;
  ListCounts counts = RunScheduleConversion(ctx);
  result.warnings.insert(result.warnings.end(), ctx.warnings.begin(), ctx.warnings.end());
  // A list that is not there, cannot be read whole, or holds nothing that
  // the parser takes for a station never replaces a database.
  if (!counts.readError.empty() || counts.dataLines == 0) {
    result.error = ListFailure(result.listPath, counts.readError);
    view.SetStatusLine(result.error);
    return false;
  }
  if (!counts.reportCreated) missingLocations.reset();
  missingLocationLines = counts.reportLines;
  NoteListBanner(banner, address, run.time.now, result);
  ListFacts facts = listFacts.value_or(ListFacts());
  facts.banner = banner;
  facts.listBytes = listEnv.Stat(result.listPath).size;
  listFacts = std::move(facts);
  return true;
}

void SkedwiseRun::AddToSwitch(Env& env, RunState& run, FileSwitch& files, RunResult& result) {
  AddDownloadedList(env, run, files, result);
  // The report replaces the previous one only with the database.
  std::string err;
  if (missingLocations == nullptr) return;
  const std::string path = MakePath(run.workDir, kMissingLocationsFile);
  if (files.Add(*missingLocations, path, &err))
    result.filesNotes.push_back(MissingLocationsNote(missingLocationLines, result.lines.ReportedRepeats(), path));
  else
    result.warnings.push_back(err);
}

std::string MissingLocationsNote(long long lines, long long repeats, const std::string& path) {
  // The report holds a line whose records all repeat earlier ones too,
  // which the summary's fates count as a repeat.
  return std::to_string(lines) + (lines == 1 ? " line whose site was" : " lines whose site was") +
         " not found in the city list" +
         (repeats == 0 ? std::string()
                       : " (" + std::to_string(repeats) + (repeats == 1 ? " of them a repeat" : " of them repeats") +
                             " of an earlier record)") +
         ", listed in " + path;
}

// What the list that a restore leaves in place (now at listNow) says of
// itself, without download facts: the restored database was not converted
// from the list they name, and the next run must fetch it. Facts that
// cannot be written go.
void SkedwiseRun::AddRestoredList(Env& env, const RunState& run, const std::string& listNow, FileSwitch& swap,
                                  RunResult& result) {
  ListFacts facts;
  std::string err;
  if (ReadListBannerFile(env, listNow, &facts.banner, &err)) facts.listBytes = env.Stat(listNow).size;
  const std::string path = ListFactsPath(run.workDir);
  std::unique_ptr<OutputFile> out = StartListFacts(env, path, facts, &err);
  if (out == nullptr || !swap.Add(*out, path, &err)) {
    swap.AddRemoval(path);
    result.warnings.push_back("what is known of the list was not saved: " + err);
  }
}

bool SkedwiseRun::ReplacesList() const { return download; }

void SkedwiseRun::Drop() {
  missingLocations.reset();
  pendingList.reset();
}

SkedwiseRun& SkedwiseRunOf(RunState& run) { return static_cast<SkedwiseRun&>(*run.own); }

}  // namespace zw
