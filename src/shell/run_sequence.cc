#include "shell/run_sequence.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "common/path.h"
#include "common/strings.h"
#include "frqdb/db_writer.h"
#include "run/file_switch.h"
#include "shell/previous_generation.h"
#include "threads/thread_cap.h"

namespace zw {

namespace {
constexpr const char* kAddressSection = "Addresses";

// An exception out of a step of the conversion (on any of its threads: the
// threads hand theirs to the caller) fails the run like any other fault;
// nothing has replaced a file yet.
template <typename Step>
bool Guarded(RunResult& result, RunView& view, Step&& step) {
  std::string what;
  try {
    return step();
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "an unknown error";
  }
  result.error = ConversionFailure(what);
  view.SetStatusLine(result.error);
  return false;
}
}  // namespace

WebAddresses ReadWebAddresses(Settings& s, const ProgramTraits& t) {
  WebAddresses w;
  const auto read = [&](const WebAddress& a) { w.Set(a.key, s.GetString(kAddressSection, a.key, a.byDefault)); };
  for (const WebAddress& a : t.webAddresses) read(a);
  read(kMakerPageAddress);
  return w;
}

void PrepareRun(RunState& run, Settings& settings) {
  run.web = ReadWebAddresses(settings, *run.traits);
  run.workDir = MakePath(run.installDir, "\\Data\\Skedwise");
  run.listUrl = settings.GetString("URL", run.traits->urlKeyRead, DefaultListUrl(*run.traits, run.web));
}

bool NotifyHost(Env& env, const RunState& run, int recordCount, std::string* err) {
  if (run.hostWindow == 0) return true;
  return env.NotifyHost(run.hostWindow, kCompletionMessage, kCompletionWParam,
                        static_cast<uint32_t>(recordCount), err);
}

namespace {

bool StartsNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (AsciiLower(text[i]) != prefix[i]) return false;
  return true;
}

// The files the program replaces, each as folder and name.
std::vector<std::pair<std::string, std::string>> ReplacedFiles(const RunState& run) {
  auto split = [](const std::string& path) {
    const size_t sep = path.find_last_of(kPathSeparator);
    return std::make_pair(path.substr(0, sep), path.substr(sep + 1));
  };
  const std::string database = MakePath(run.installDir, run.traits->dbFilePattern);
  std::vector<std::pair<std::string, std::string>> files = {split(database), split(run.settingsPath),
                                                            split(SwitchPath(run))};
  files.push_back(split(PreviousPath(run, split(database).second)));
  for (const char* pattern : run.traits->replacedWorkFiles) files.push_back(split(MakePath(run.workDir, pattern)));
  if (run.traits->downloadedList != nullptr)
    files.push_back(split(PreviousPath(run, split(MakePath(run.workDir, run.traits->downloadedList)).second)));
  return files;
}

}  // namespace

namespace {
// The installation's file of the program's with another ending than ".ini".
std::string BesideSettings(const RunState& run, const char* ending) {
  std::string name = run.traits->iniFileName;
  return MakePath(run.installDir, name.substr(0, name.rfind('.')) + ending);
}
}  // namespace

std::string LockPath(const RunState& run) { return BesideSettings(run, ".lock"); }
std::string SwitchPath(const RunState& run) { return BesideSettings(run, ".switch"); }

std::unique_ptr<FileLock> LockInstallation(Env& env, const RunState& run, std::string* err) {
  bool busy = false;
  // The run would make the folders along its files all the same.
  std::string folderError;
  CreateFoldersAlong(env, LockPath(run), &folderError);
  std::unique_ptr<FileLock> lock = env.LockFile(LockPath(run), &busy, err);
  if (lock != nullptr) return lock;
  if (busy)
    *err = std::string("another run of ") + run.traits->name + " is converting in " + run.installDir +
           "; nothing was changed";
  else
    *err += "; nothing was changed";
  return nullptr;
}

bool BeginRun(Env& env, RunState& run, std::unique_ptr<FileLock>& ownLock, RunResult& result) {
  std::string err;
  if (run.lock == nullptr && (ownLock = LockInstallation(env, run, &err)) == nullptr) {
    result.exitCode = kExitRunFailed;
    result.error = err;
    return false;
  }
  std::string finished;
  if (!FinishSwitch(env, SwitchPath(run), &finished, &err)) {
    result.exitCode = kExitRunFailed;
    result.error = err + "; nothing else was changed";
    return false;
  }
  if (!finished.empty()) result.warnings.push_back(finished);
  RemoveLeftovers(env, run, result);
  return true;
}

void RemoveLeftovers(Env& env, const RunState& run, RunResult& result) {
  for (const auto& [folder, name] : ReplacedFiles(run)) {
    for (const std::string& leftover : env.ListFiles(folder, TemporaryPrefix(name))) {
      std::string err;
      if (!env.RemoveFile(folder + kPathSeparator + leftover, &err))
        result.warnings.push_back("a temporary file of an earlier run stays: " + err);
    }
  }
}

namespace {

// The server says the list has not changed: the database converted from it
// stays, and the host hears its record count as after a run.
void KeepUnchangedDatabase(Env& env, const RunState& run, RunResult& result) {
  result.databasePath = MakePath(run.installDir, run.traits->dbFilePattern);
  result.recordsWritten = static_cast<int>(DatabaseRecords(env.Stat(result.databasePath).size));
  std::string err;
  if (!NotifyHost(env, run, result.recordsWritten, &err)) {
    result.exitCode = kExitHostNotTold;
    result.error = "the database stays, but the host was not told: " + err;
  }
}

}  // namespace

// Past a dozen the lines wait on the one thread that takes them in list
// order, and further workers only hold more batches.
int DefaultThreads(Env& env) { return std::clamp(env.ProcessorCount(), 1, 12); }

RunResult ExecuteRun(RunState& run, const RunRequest& request, Settings& settings, RunView& view,
                     Env& env) {
  RunResult result;
  // What the converter's run made that was not committed (a downloaded
  // list, a report) goes when the run ends.
  struct DropPending {
    RunState& run;
    ~DropPending() { run.own->Drop(); }
  } dropPending{run};
  result.lines = LineTally(request.keepLineTexts);
  if (!request.url.empty()) run.listUrl = request.url;
  // Refused before anything is saved or converted.
  if (run.listUrl.size() > kListAddressMax) {
    result.error = "the list address is longer than " + std::to_string(kListAddressMax) +
                   " characters; nothing was converted";
  } else if (!StartsNoCase(run.listUrl, "http://") && !StartsNoCase(run.listUrl, "https://")) {
    result.error = "the list address \"" + run.listUrl +
                   "\" is not an http:// or https:// address; nothing was converted";
  }
  if (!result.error.empty()) {
    result.exitCode = kExitRunFailed;
    view.SetStatusLine(result.error);
    return result;
  }
  // From here to the host's message no other run of the program works in
  // the installation.
  std::unique_ptr<FileLock> ownLock;
  if (!BeginRun(env, run, ownLock, result)) {
    view.SetStatusLine(result.error);
    return result;
  }
  run.threads = request.threads.value_or(DefaultThreads(env));
  // Every thread of the run comes from here, the database writer's too:
  // the Env's threads, at most run.threads - 1 at once.
  ThreadCap threads(run.threads, env);
  run.threadStarter = &threads;
  struct EndThreads {
    RunState& run;
    ~EndThreads() {
      run.threadStarter = nullptr;
      run.besideLoading = nullptr;
    }
  } endThreads{run};
  std::string saveError;
  if (settings.WriteString("URL", run.traits->urlKeyWritten, run.listUrl, &saveError)) {
    result.settingsPath = run.settingsPath;
    result.listAddress = run.listUrl;
  } else {
    result.warnings.push_back("the list address was not saved: " + saveError);
  }

  // The files the run replaces are copied aside before anything is
  // replaced, and kept once the database is written.
  PreviousGeneration previous;
  const bool replacesList = run.traits->downloadedList != nullptr && run.own->ReplacesList();
  previous.Prepare(env, run, replacesList ? MakePath(run.workDir, run.traits->downloadedList) : "", result);
  // The kept generation that the run's files replace has pages in the
  // system's cache, which the switch would otherwise free on this thread:
  // they are let go of while the converter loads its reference data.
  std::vector<std::string> keptReplaced = previous.KeptFiles(env, run);
  if (!keptReplaced.empty())
    run.besideLoading = [&env, keptReplaced] {
      for (const std::string& path : keptReplaced) env.LetGoOfCachedPages(path);
    };

  // The database may be written while the list is converted; it replaces
  // the previous one only in Finish, after a conversion that succeeded.
  DatabaseWriter database(*run.traits, run.web, run.time, run.installDir, env, threads);
  ConverterRun& steps = *run.own;
  bool converted = steps.Download(env, run, request, view, result) && !view.StopRequested();
  if (converted && !result.databaseStays.empty()) {
    KeepUnchangedDatabase(env, run, result);
    return result;
  }
  converted = converted && Guarded(result, view, [&] { return steps.Convert(env, run, request, view, result, database); });
  // A stop asked for before the database replaces the old one ends the run
  // here, whatever the step it cut short said; once Finish has begun the
  // run completes.
  if (view.StopRequested()) {
    result.error = kRunStoppedText;
    view.SetStatusLine(result.error);
    converted = false;
  }
  if (!converted) {
    result.exitCode = kExitRunFailed;
    return result;
  }
  WriteOutcome w;
  std::unique_ptr<OutputFile> written;
  // The records written ahead are still on their way on the writer's thread.
  if (!Guarded(result, view, [&] {
        w = database.Finish(run.frqTable, &written, run.threads);
        return true;
      })) {
    result.exitCode = kExitRunFailed;
    return result;
  }
  result.databasePath = w.path;
  result.recordsWritten = w.written;
  result.recordsWithoutPosition = w.withoutPosition;
  // Every file the run replaces goes in place in one switch: the kept
  // copies, then the database, then the list it was made from and the
  // report.
  FileSwitch files(env, SwitchPath(run));
  std::string err;
  if (w.ok) previous.AddTo(files, run, result);
  if (w.ok && !files.Add(*written, w.path, &w.error)) w.ok = false;
  if (!w.ok) {
    result.exitCode = kExitRunFailed;
    result.error = w.error.empty() ? "cannot write " + w.path : w.error;
    view.SetStatusLine(result.error);
    return result;
  }
  steps.AddToSwitch(env, run, files, result);
  if (!files.Run(&result.warnings, &err)) {
    result.exitCode = kExitRunFailed;
    result.error = err;
    view.SetStatusLine(result.error);
    return result;
  }
  previous.Kept(run, w.written, result);
  // The host hears the number of data records in the file.
  if (!NotifyHost(env, run, w.written, &err)) {
    result.exitCode = kExitHostNotTold;
    result.error = "database written, but the host was not told: " + err;
  }
  return result;
}

}  // namespace zw
