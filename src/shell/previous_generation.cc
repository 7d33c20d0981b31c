#include "shell/previous_generation.h"

#include <vector>

#include "common/path.h"
#include "frqdb/frq_record.h"
#include "shell/run_sequence.h"
#include "sked/list_facts.h"

namespace zw {

namespace {

constexpr size_t kCopyBlock = size_t{1} << 20;

std::string DatabasePath(const RunState& run) { return MakePath(run.installDir, run.traits->dbFilePattern); }
// The list that the program downloads over (only when it has one).
std::string ListPath(const RunState& run) { return MakePath(run.workDir, run.traits->downloadedList); }

// The kept copy of the file at path: the same name in WorkDir\Previous.
std::string KeptPath(const RunState& run, const std::string& path) {
  return PreviousPath(run, std::string_view(path).substr(path.find_last_of(kPathSeparator) + 1));
}

}  // namespace

std::string PreviousPath(const RunState& run, std::string_view name) {
  return MakePath(run.workDir, "\\Previous\\" + std::string(name));
}

long long DatabaseRecords(uint64_t size) {
  return size < FrqRecord::kSize ? 0 : static_cast<long long>(size / FrqRecord::kSize) - 1;
}

bool PendingCopy::Prepare(Env& env, const std::string& from, const std::string& to, std::string* err) {
  file_.reset();
  size_ = 0;
  const FileInfo info = env.Stat(from);
  if (!info.exists || !info.regular) return true;
  if (!CreateFoldersAlong(env, to, err)) return false;
  // A second name of the file where the file system has them; a copy else.
  std::string linkError;
  if (std::unique_ptr<OutputFile> linked = env.LinkReplacing(from, to, &linkError)) {
    file_ = std::move(linked);
    size_ = info.size;
    return true;
  }
  std::unique_ptr<InputFile> in = env.OpenInput(from, err);
  if (in == nullptr) return false;
  std::unique_ptr<OutputFile> out = env.CreateReplacing(to, err);
  if (out == nullptr) return false;
  std::vector<char> block(kCopyBlock);
  for (;;) {
    const long long n = in->Read(block.data(), block.size(), err);
    if (n < 0) return false;
    if (n == 0) break;
    if (!out->Write(block.data(), static_cast<size_t>(n), err)) return false;
    size_ += static_cast<uint64_t>(n);
  }
  file_ = std::move(out);
  return true;
}

bool PendingCopy::Commit(std::string* err) {
  std::unique_ptr<OutputFile> file = std::move(file_);
  return file != nullptr && file->Commit(err);
}

void PreviousGeneration::Prepare(Env& env, const RunState& run, const std::string& listPath, RunResult& result) {
  std::string err;
  if (!database_.Prepare(env, DatabasePath(run), KeptPath(run, DatabasePath(run)), &err))
    result.warnings.push_back("the database in use is not kept as the previous one: " + err);
  listReplaced_ = !listPath.empty();
  if (listReplaced_ && !list_.Prepare(env, listPath, KeptPath(run, listPath), &err))
    result.warnings.push_back("the list in use is not kept as the previous one: " + err);
}

void PreviousGeneration::Keep(Env& env, const RunState& run, int recordsWritten, RunResult& result) {
  if (!database_.found()) return;  // nothing was replaced: the kept generation stays as it is
  const std::string keptDatabase = KeptPath(run, DatabasePath(run));
  const long long replaced = DatabaseRecords(database_.size());
  std::string err;
  bool kept = database_.Commit(&err);
  if (kept) {
    result.keptDatabasePath = keptDatabase;
    result.keptRecords = replaced;
  } else {
    result.warnings.push_back("the database replaced is not kept as the previous one: " + err);
  }
  if (run.traits->downloadedList != nullptr) {
    const std::string keptList = KeptPath(run, ListPath(run));
    if (list_.found()) {
      if (list_.Commit(&err))
        result.keptListPath = keptList;
      else
        result.warnings.push_back("the list replaced is not kept as the previous one: " + err);
    } else if (kept && env.Stat(keptList).exists && !env.RemoveFile(keptList, &err)) {
      // The list in use is the one that the kept database was made from.
      result.warnings.push_back("a list of an earlier generation stays kept: " + err);
    }
  }
  if (static_cast<long long>(recordsWritten) * 2 < replaced) {
    result.shrinkWarning = "the new database holds " + std::to_string(recordsWritten) +
                           (recordsWritten == 1 ? " record" : " records") + ", fewer than half the " +
                           std::to_string(replaced) + " records of the one it replaced; " +
                           (kept ? std::string(run.traits->name) + " --restore-previous puts that one back"
                                 : std::string("that one could not be kept"));
    result.warnings.push_back(result.shrinkWarning);
  }
}

namespace {

// What the list in place says of itself, without download facts.
void SaveFactsOfListInPlace(Env& env, const RunState& run, RunResult& result) {
  ListFacts facts;
  std::string err;
  if (ReadListBannerFile(env, ListPath(run), &facts.banner, &err)) facts.listBytes = env.Stat(ListPath(run)).size;
  if (!WriteListFacts(env, ListFactsPath(run.workDir), facts, &err))
    result.warnings.push_back("what is known of the list was not saved: " + err);
}

}  // namespace

RunResult RestorePrevious(Env& env, const RunState& run) {
  RunResult result;
  result.exitCode = kExitRunFailed;
  const std::string kept = KeptPath(run, DatabasePath(run));
  const FileInfo info = env.Stat(kept);
  if (!info.exists || !info.regular) {
    result.error = "no previous database is kept (" + kept + "); nothing was restored";
    return result;
  }
  if (info.size < FrqRecord::kSize || info.size % FrqRecord::kSize != 0) {
    result.error = kept + " is no database file (" + std::to_string(info.size) +
                   " bytes, not whole records of 348 bytes); nothing was restored";
    return result;
  }
  // Both copies are made before either file is replaced.
  PendingCopy database, list;
  const bool hasList = run.traits->downloadedList != nullptr;
  const std::string keptList = hasList ? KeptPath(run, ListPath(run)) : std::string();
  std::string err;
  if (!database.Prepare(env, kept, DatabasePath(run), &err) ||
      (hasList && !list.Prepare(env, keptList, ListPath(run), &err))) {
    result.error = err + "; nothing was restored";
    return result;
  }
  // The list's download facts go first: the restored database was not
  // converted from the list they name, and the next run must fetch it.
  if (hasList) SaveFactsOfListInPlace(env, run, result);
  if (!database.Commit(&err)) {
    result.error = err + "; nothing was restored";
    return result;
  }
  result.exitCode = kExitDone;
  result.databasePath = DatabasePath(run);
  result.keptDatabasePath = kept;
  result.recordsWritten = static_cast<int>(DatabaseRecords(database.size()));
  if (list.found()) {
    if (list.Commit(&err)) {
      result.keptListPath = keptList;
      result.restoredListPath = ListPath(run);
      SaveFactsOfListInPlace(env, run, result);
    } else {
      result.warnings.push_back("the previous list was not restored: " + err);
    }
  }
  if (!NotifyHost(env, run, result.recordsWritten, &err)) {
    result.exitCode = kExitHostNotTold;
    result.error = "database restored, but the host was not told: " + err;
  }
  return result;
}

}  // namespace zw
