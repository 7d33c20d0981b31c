// One previous generation of the files a run replaces, kept in
// WorkDir\Previous (Data\Skedwise\Previous, for both programs), where the
// host never looks for databases: the database and, when the run downloaded
// a new one, Skedwise's list. A run makes the kept copies (a second name of
// each file it replaces, or a copy) before it replaces anything; they take
// their places in the same switch as the new files, before them, so that no
// crash can lose the generation replaced, and a failed run changes nothing
// there. --restore-previous swaps: the kept files go back in place and the
// files they replace are kept in their stead.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "os/env.h"
#include "run/file_switch.h"
#include "run/run_state.h"

namespace zw {

/// WorkDir\Previous\ + name.
std::string PreviousPath(const RunState& run, std::string_view name);

/// The records of a database file of this size: its data records, 0 for a
/// file shorter than its header.
long long DatabaseRecords(uint64_t size);

/// A copy of one file, made in a temporary file beside the place it is to
/// take, and put there by a FileSwitch. Until then the place is as it was; a
/// copy never switched is removed.
class PendingCopy {
 public:
  /// Copies from to a temporary name beside to, creating the folders along
  /// to; with mayLink, a second name of from's file instead where the file
  /// system has them. True, with nothing to switch (found() false), when
  /// from names no plain file; false with *err when the copy cannot be made.
  bool Prepare(Env& env, const std::string& from, const std::string& to, bool mayLink, std::string* err);
  bool found() const { return file_ != nullptr; }
  uint64_t size() const { return size_; }
  /// Hands the copy to the switch, to be renamed over to; false with *err.
  bool AddTo(FileSwitch& fileSwitch, std::string* err);

 private:
  std::unique_ptr<OutputFile> file_;
  std::string to_;
  uint64_t size_ = 0;
};

/// The previous generation of one run.
class PreviousGeneration {
 public:
  /// Before the run replaces anything: copies the program's database aside,
  /// and the list at listPath when it is not empty (the list the run is
  /// about to replace). A copy that cannot be made is a warning in result.
  void Prepare(Env& env, const RunState& run, const std::string& listPath, RunResult& result);
  /// The files of the generation kept now (the database, and Skedwise's
  /// list), those that are there: the ones a run that succeeds replaces or
  /// removes.
  std::vector<std::string> KeptFiles(Env& env, const RunState& run) const;
  /// Puts the kept copies into the switch that replaces the database, ahead
  /// of it. A kept list that this run does not replace goes, so that the
  /// two kept files belong together; when the database replaced cannot be
  /// kept, the kept generation before it goes too (a warning says so), so
  /// that a restore cannot bring back an older one by mistake.
  void AddTo(FileSwitch& fileSwitch, const RunState& run, RunResult& result);
  /// After the switch: result names the kept files. Warns, in result, of a
  /// database of less than half the records of the one it replaced.
  void Kept(const RunState& run, int recordsWritten, RunResult& result);

 private:
  PendingCopy database_;
  PendingCopy list_;
  bool listReplaced_ = false;
  bool databaseKept_ = false;
  bool listKept_ = false;
  bool unkept_ = false;  // a database was replaced but could not be kept
};

/// --restore-previous: swaps the kept database (and the kept list, for
/// Skedwise, when there is one) with the files in use: each restored file is
/// a copy of its own, and the files it replaces become the kept ones, so
/// that a second restore gives them back. The host is told as after a run,
/// with the restored database's record count. Refused (kExitRunFailed, each
/// with its own message, nothing changed) when no database is kept, when a
/// kept file is a symbolic link or not a plain file, not whole records, or
/// does not begin with a header record of the program's database.
RunResult RestorePrevious(Env& env, RunState& run);

}  // namespace zw
