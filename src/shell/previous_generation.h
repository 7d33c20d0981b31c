// One previous generation of the files a run replaces, kept in
// WorkDir\Previous (Data\Skedwise\Previous, for both programs), where the
// host never looks for databases: the database and, when the run downloaded
// a new one, Skedwise's list. A run copies them aside before it replaces
// anything and puts the copies in place only once its own database is
// written, so that a failed run changes nothing there. --restore-previous
// copies them back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "os/env.h"
#include "shell/run_state.h"

namespace zw {

/// WorkDir\Previous\ + name.
std::string PreviousPath(const RunState& run, std::string_view name);

/// The records of a database file of this size: its data records, 0 for a
/// file shorter than its header.
long long DatabaseRecords(uint64_t size);

/// A copy of one file, made in a temporary file beside the place it is to
/// take (Prepare) and put there by Commit. Until then the place is as it
/// was; a copy never committed is removed.
class PendingCopy {
 public:
  /// Links from to a temporary name beside to, or copies its bytes there
  /// where it cannot be linked, creating the folders along to. True, with nothing to commit (found() false), when
  /// from names no plain file; false with *err when the copy cannot be made.
  bool Prepare(Env& env, const std::string& from, const std::string& to, std::string* err);
  bool found() const { return file_ != nullptr; }
  uint64_t size() const { return size_; }
  /// Puts the copy in its place; false with *err.
  bool Commit(std::string* err);

 private:
  std::unique_ptr<OutputFile> file_;
  uint64_t size_ = 0;
};

/// The previous generation of one run.
class PreviousGeneration {
 public:
  /// Before the run replaces anything: copies the program's database aside,
  /// and the list at listPath when it is not empty (the list the run is
  /// about to replace). A copy that cannot be made is a warning in result.
  void Prepare(Env& env, const RunState& run, const std::string& listPath, RunResult& result);
  /// After the new database has replaced the old one: the copies take their
  /// places in WorkDir\Previous and result names them; a kept list that
  /// this run did not replace goes, so that the two kept files belong
  /// together. Warns, in result, of a database of less than half the
  /// records of the one it replaced. A copy not kept is a warning.
  void Keep(Env& env, const RunState& run, int recordsWritten, RunResult& result);

 private:
  PendingCopy database_;
  PendingCopy list_;
  bool listReplaced_ = false;
};

/// --restore-previous: copies the kept database (and the kept list, for
/// Skedwise, when there is one) back over the files in use, each replaced
/// whole or not at all; the kept copies stay. The host is told as after a
/// run, with the restored database's record count. Fails (kExitRunFailed)
/// when no database is kept.
RunResult RestorePrevious(Env& env, const RunState& run);

}  // namespace zw
