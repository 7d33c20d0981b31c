// What a converter is to the shell: its entry (ProgramTraits: identity,
// texts, record ordering, dialog traits) and the run object that its entry
// starts, which holds the converter's own run state and does the steps of a
// run between saving the list address and writing the database. The shell
// reads only this; each converter's folder defines its entry, and the
// registry lists them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "common/command_options.h"

namespace zw {

class DatabaseWriter;
class Env;
class FileSwitch;
class RunView;
struct RunRequest;
struct RunResult;
struct RunState;

/// One run of a converter: what it knows of its own between the steps. A
/// step that returns false ends the run: result.error says why, and it is on
/// the status line; nothing has been written.
class ConverterRun {
 public:
  virtual ~ConverterRun() = default;

  /// Adds the command line's options of this program, in the order of the
  /// help, to options; their take functions set this run (or the request's
  /// address).
  virtual void AddOptions(RunRequest& request, std::vector<CommandLineOption>& options) = 0;
  /// The command line, once the options are read, before a run: may change
  /// the request (its address); warnings for the user. False with *error
  /// (without the program's name): wrong arguments.
  virtual bool BeforeCliRun(const RunState& run, RunRequest& request, std::vector<std::string>& warnings,
                            std::string* error);
  /// The dialog's start: a text for the status line, or empty.
  virtual std::string StartNote(const RunState& run, int64_t now);
  /// What the dialog's check box of this program (IDC_ONLY_NEW in its
  /// dialog_texts.h) shows and sets; nullptr: its dialog has none.
  virtual bool* DialogCheckBox();
  /// The run replaces the program's downloadedList (it fetches the list).
  virtual bool ReplacesList() const;

  /// Fetches the list; true also when nothing is fetched (the list is in
  /// the input folder). A run that sets result.databaseStays keeps its
  /// database.
  virtual bool Download(Env& env, RunState& run, const RunRequest& request, RunView& view, RunResult& result);
  /// Reference data and the list parser, filling run.frqTable.
  virtual bool Convert(Env& env, RunState& run, const RunRequest& request, RunView& view, RunResult& result,
                       DatabaseWriter& database) = 0;
  /// Once the database is in the switch: the files of the run that follow
  /// it into place (a downloaded list, a report).
  virtual void AddToSwitch(Env& env, RunState& run, FileSwitch& files, RunResult& result);
  /// A restore leaves the list listNow in place (the program's
  /// downloadedList): what goes beside it joins the switch.
  virtual void AddRestoredList(Env& env, const RunState& run, const std::string& listNow, FileSwitch& files,
                               RunResult& result);
  /// The run ended: what it made that is not in place goes.
  virtual void Drop();
};

/// What frqdb says of a database of a converter's besides its records.
struct DatabaseNote {
  std::string lines;    // lines of their own ("\n" between them), empty: none
  std::string warning;  // a warning for the user, empty: none
};

/// A converter: its entry, how a run of it starts, and what frqdb says of
/// its database.
struct Converter {
  const ProgramTraits* traits;
  std::unique_ptr<ConverterRun> (*startRun)();
  /// frqdb's note on the program's database at path, whose header says it
  /// was written at created (seconds since 1970); nullptr: none.
  DatabaseNote (*databaseNote)(Env& env, const std::string& path, int64_t created);
};

}  // namespace zw
