/*
 * Keeps one earlier copy of the database and list a run replaces, and swaps that copy back on
 * request. A run goes through PreviousGeneration in a fixed order: Prepare makes the copies, AddTo
 * queues them in the run's FileSwitch, and Kept fills the result afterwards from the flags and
 * size that those two left. RestorePrevious uses the same PendingCopy and FileSwitch pieces in
 * both directions at once. In either case nothing takes its final place until the switch runs, so
 * an earlier failure leaves the files as they were.
 */
#include "shell/previous_generation.h"

#include <vector>

#include "common/path.h"
#include "frqdb/db_writer.h"
#include "frqdb/frq_record.h"
#include "shell/run_sequence.h"

namespace zw {

namespace {

// Files are copied in blocks of 1 MiB, so memory use does not grow with the file.
constexpr size_t kCopyBlock = size_t{1} << 20;

// ListPath may be called only when downloadedList is not null; callers test that first.
std::string DatabasePath(const RunState& run) { return MakePath(run.installDir, run.traits->dbFilePattern); }
// The list that the program downloads over (only when it has one).
std::string ListPath(const RunState& run) { return MakePath(run.workDir, run.traits->downloadedList); }

// The kept copy of the file at path: the same name in WorkDir\Previous.
std::string KeptPath(const RunState& run, const std::string& path) {
  // Without a separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
  // taken as the name.
  return PreviousPath(run, std::string_view(path).substr(path.find_last_of(kPathSeparator) + 1));
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of(kPathSeparator)); }

}  // namespace

std::string PreviousPath(const RunState& run, std::string_view name) {
  return MakePath(run.workDir, "\\Previous\\" + std::string(name));
}

long long DatabaseRecords(uint64_t size) {
  // The first record is the header, hence the minus one: 1044 bytes are 3 records of 348, so 2
  // data records. A partial record at the end is dropped by the division.
  return size < FrqRecord::kSize ? 0 : static_cast<long long>(size / FrqRecord::kSize) - 1;
}

bool PendingCopy::Prepare(Env& env, const std::string& from, const std::string& to, bool mayLink,
                          std::string* err) {
  // Clearing first means that every early return below leaves found() false.
  file_.reset();
  size_ = 0;
  to_ = to;
  const FileInfo info = env.Stat(from);
  // A missing source is no error: a first run, with no database yet, goes on with nothing to keep.
  if (!info.exists || !info.regular) return true;
  if (!CreateFoldersAlong(env, to, err)) return false;
  // A second name of the file where the file system has them; a copy else.
  std::string linkError;
  // A failed link is not reported; linkError is dropped and the plain copy below is tried instead.
  if (mayLink) {
    if (std::unique_ptr<OutputFile> linked = env.LinkReplacing(from, to, &linkError)) {
      file_ = std::move(linked);
      size_ = info.size;
      return true;
    }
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
    // Counts the bytes really copied, not the size Stat gave before.
    size_ += static_cast<uint64_t>(n);
  }
  // Only a complete copy reaches file_; on a read or write error the unfinished output is dropped
  // with the local pointer.
  file_ = std::move(out);
  return true;
}

bool PendingCopy::AddTo(FileSwitch& fileSwitch, std::string* err) {
  // Moving file_ out makes found() false from here on, whether or not Add succeeds, so callers
  // must ask found() before this call. size_ stays valid.
  std::unique_ptr<OutputFile> file = std::move(file_);
  return file != nullptr && fileSwitch.Add(*file, to_, err);
}

void PreviousGeneration::Prepare(Env& env, const RunState& run, const std::string& listPath, RunResult& result) {
  std::string err;
  // A failure here does not stop the run. It sets unkept_, which later makes AddTo drop both kept
  // files, since a database and list from different runs must not be paired.
  if (!database_.Prepare(env, DatabasePath(run), KeptPath(run, DatabasePath(run)), true, &err)) {
    unkept_ = true;
    result.warnings.push_back("the database in use is not kept as the previous one: " + err);
  }
  listReplaced_ = !listPath.empty();
  if (listReplaced_ && !list_.Prepare(env, listPath, KeptPath(run, listPath), true, &err)) {
    unkept_ = true;
    result.warnings.push_back("the list in use is not kept as the previous one: " + err);
  }
}

std::vector<std::string> PreviousGeneration::KeptFiles(Env& env, const RunState& run) const {
  std::vector<std::string> files;
  // A program without a list contributes an empty path, which the loop skips.
  for (const std::string& path : {KeptPath(run, DatabasePath(run)),
                                  run.traits->downloadedList != nullptr ? KeptPath(run, ListPath(run)) : std::string()})
    if (!path.empty() && env.Stat(path).exists) files.push_back(path);
  return files;
}

void PreviousGeneration::AddTo(FileSwitch& fileSwitch, const RunState& run, RunResult& result) {
  const bool found = database_.found();
  if (!found && !unkept_) return;  // nothing was replaced: the kept generation stays as it is
  std::string err;
  const std::string keptDatabase = KeptPath(run, DatabasePath(run));
  const bool hasList = run.traits->downloadedList != nullptr;
  const std::string keptList = hasList ? KeptPath(run, ListPath(run)) : std::string();
  // The list first, then the database: a restore finds both or neither.
  if (!unkept_ && list_.found()) {
    listKept_ = list_.AddTo(fileSwitch, &err);
    if (!listKept_) {
      unkept_ = true;
      result.warnings.push_back("the list replaced is not kept as the previous one: " + err);
    }
  }
  // Also skipped when the list just failed: a database without its list would be half a
  // generation.
  if (!unkept_) {
    databaseKept_ = database_.AddTo(fileSwitch, &err);
    if (!databaseKept_) {
      unkept_ = true;
      result.warnings.push_back("the database replaced is not kept as the previous one: " + err);
    }
  }
  if (unkept_) {
    // What is kept is older than what this run replaces: it goes.
    databaseKept_ = listKept_ = false;
    fileSwitch.AddRemoval(keptDatabase);
    if (hasList) fileSwitch.AddRemoval(keptList);
    result.warnings.push_back("the previous generation kept in " + FolderOf(keptDatabase) +
                              " is removed, as it is older than the database replaced; --restore-previous has "
                              "nothing to put back after this run");
    return;
  }
  // The list in use is the one that the kept database was made from.
  if (hasList && !listKept_) fileSwitch.AddRemoval(keptList);
}

void PreviousGeneration::Kept(const RunState& run, int recordsWritten, RunResult& result) {
  // databaseKept_ is tested as well because found() is false once AddTo has handed the copy over.
  if (!database_.found() && !databaseKept_ && !unkept_) return;
  const long long replaced = DatabaseRecords(database_.size());
  if (databaseKept_) {
    result.keptDatabasePath = KeptPath(run, DatabasePath(run));
    result.keptRecords = replaced;
  }
  if (listKept_) result.keptListPath = KeptPath(run, ListPath(run));
  // Doubling avoids the rounding of a halved count: with 7 records replaced, 3 written warns (6 <
  // 7) and 4 does not.
  if (static_cast<long long>(recordsWritten) * 2 < replaced) {
    result.shrinkWarning = "the new database holds " + std::to_string(recordsWritten) +
                           (recordsWritten == 1 ? " record" : " records") + ", fewer than half the " +
                           std::to_string(replaced) + " records of the one it replaced; " +
                           (databaseKept_ ? std::string(run.traits->name) + " --restore-previous puts that one back"
                                          : std::string("that one could not be kept"));
    result.warnings.push_back(result.shrinkWarning);
  }
}

namespace {

// Why the kept file at path cannot be restored; empty when it can be.
// database: it must be a database of the program's.
std::string KeptFileProblem(Env& env, const RunState& run, const std::string& path, bool database) {
  const FileInfo info = env.Stat(path);
  // The folder is tested too, since a linked folder would lead to files elsewhere even when the
  // file itself is no link.
  if (env.IsLink(path) || env.IsLink(FolderOf(path)))
    return (env.IsLink(path) ? path : FolderOf(path)) +
           " is a symbolic link; only files of the installation's own are restored";
  if (!info.regular) return path + " is not a plain file";
  if (!database) return "";
  // 700 bytes, for instance, are refused: 2 records take 696 and 4 are left over. A file of the
  // header alone passes and counts as 0 records.
  if (info.size < FrqRecord::kSize || info.size % FrqRecord::kSize != 0)
    return path + " is no database file (" + std::to_string(info.size) +
           " bytes, not whole records of 348 bytes)";
  std::string err;
  FrqRecord header;
  std::unique_ptr<InputFile> in = env.OpenInput(path, &err);
  if (in == nullptr) return err;
  const long long got = ReadUpTo(*in, header.bytes(), FrqRecord::kSize, &err);
  if (got < 0) return err;
  if (got != static_cast<long long>(FrqRecord::kSize) || !IsProgramHeader(*run.traits, header)) {
    const std::string name = path.substr(path.find_last_of(kPathSeparator) + 1);
    return path + " is not a " + run.traits->name + " database: its first record is not the header record of " +
           name;
  }
  return "";
}

}  // namespace

RunResult RestorePrevious(Env& env, RunState& run) {
  RunResult result;
  // Failure is the preset, so each early return below reports it; success is set only after the
  // switch has run.
  result.exitCode = kExitRunFailed;
  // Declared at function level so that the lock lives until the restore, host message included, is
  // over.
  std::unique_ptr<FileLock> ownLock;
  if (!BeginRun(env, run, ownLock, result)) return result;
  const std::string kept = KeptPath(run, DatabasePath(run));
  // A link counts as present even when Stat finds nothing behind it, so that KeptFileProblem can
  // refuse it by name.
  if (!env.Stat(kept).exists && !env.IsLink(kept)) {
    result.error = "no previous database is kept (" + kept + "); nothing was restored";
    return result;
  }
  const bool hasList = run.traits->downloadedList != nullptr;
  const std::string keptList = hasList ? KeptPath(run, ListPath(run)) : std::string();
  const bool listKept = hasList && (env.Stat(keptList).exists || env.IsLink(keptList));
  std::string problem = KeptFileProblem(env, run, kept, true);
  if (problem.empty() && listKept) problem = KeptFileProblem(env, run, keptList, false);
  if (!problem.empty()) {
    result.error = problem + "; nothing was restored";
    return result;
  }
  // Every copy is made before anything is replaced: the kept files as files
  // of their own for the places in use, the files in use for the kept
  // places.
  PendingCopy database, list, databaseInUse, listInUse;
  std::string err;
  // The restored files are made with mayLink false, so they share no storage with the kept ones;
  // the files in use may simply get a second name. With no kept list, the list in use is left
  // alone.
  if (!database.Prepare(env, kept, DatabasePath(run), false, &err) ||
      (listKept && !list.Prepare(env, keptList, ListPath(run), false, &err)) ||
      !databaseInUse.Prepare(env, DatabasePath(run), kept, true, &err) ||
      (listKept && !listInUse.Prepare(env, ListPath(run), keptList, true, &err))) {
    result.error = err + "; nothing was restored";
    return result;
  }
  // Read now, because AddTo below empties the copy.
  const bool listRestored = list.found();
  FileSwitch swap(env, SwitchPath(run));
  // The kept places first, as in a run. A kept file whose place in use is
  // empty leaves its kept place empty.
  if (!databaseInUse.found()) swap.AddRemoval(kept);
  if (listKept && !listInUse.found()) swap.AddRemoval(keptList);
  if ((listInUse.found() && !listInUse.AddTo(swap, &err)) ||
      (databaseInUse.found() && !databaseInUse.AddTo(swap, &err)) || !database.AddTo(swap, &err) ||
      (listRestored && !list.AddTo(swap, &err))) {
    result.error = err + "; nothing was restored";
    return result;
  }
  // The path given is where the list that will be in use lies before the switch runs: still the
  // kept place when one is restored.
  if (hasList) run.own->AddRestoredList(env, run, listRestored ? keptList : ListPath(run), swap, result);
  if (!swap.Run(&result.warnings, &err)) {
    // Once the switch has begun, some files may have changed, so the message no longer claims that
    // nothing was restored.
    result.error = err + (swap.begun() ? "" : "; nothing was restored");
    return result;
  }
  result.exitCode = kExitDone;
  result.databasePath = DatabasePath(run);
  result.keptDatabasePath = kept;
  result.recordsWritten = static_cast<int>(DatabaseRecords(database.size()));
  if (listRestored) {
    result.keptListPath = keptList;
    result.restoredListPath = ListPath(run);
  }
  // The swap stands even when this fails; only the exit code and error differ, and the paths and
  // record count set above remain.
  if (!NotifyHost(env, run, result.recordsWritten, &err)) {
    result.exitCode = kExitHostNotTold;
    result.error = "database restored, but the host was not told: " + err;
  }
  return result;
}

}  // namespace zw
