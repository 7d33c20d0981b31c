// Several files replaced as one. Each new file is finished under a temporary
// name beside its place; then a switch file names, in order, every file to
// remove and every temporary file with its place, and only after it is on
// the disk are the files removed and renamed, one by one; the switch file
// goes last. A program killed among those steps leaves the switch file and
// its temporary files behind: the next run or restore of the program finishes
// the steps before it does anything else, so that the files in place always
// end up of one generation (a database with the list it was made from, the
// kept database with its kept list).
#pragma once

#include <string>
#include <vector>

#include "os/env.h"

namespace zw {

class FileSwitch {
 public:
  /// switchPath: the program's switch file, the same for every run. A
  /// stop asked for while the switch lives waits until it is gone: its files
  /// are then all in place (or, never begun, all removed), and a temporary
  /// file handed to it is never left without a switch file that names it.
  FileSwitch(Env& env, std::string switchPath) : env_(env), switchPath_(std::move(switchPath)) {
    env_.HoldStops(true);
  }
  /// A switch never begun removes the temporary files handed to it.
  ~FileSwitch();
  FileSwitch(const FileSwitch&) = delete;
  FileSwitch& operator=(const FileSwitch&) = delete;

  /// Takes the finished file over (sealed, its temporary file now the
  /// switch's) to be renamed over target, after the steps added before it.
  /// False with *err when it cannot be finished; nothing is added then.
  bool Add(OutputFile& file, const std::string& target, std::string* err);
  /// Removes path (when it is there) before any rename.
  void AddRemoval(const std::string& path);
  bool empty() const { return steps_.empty(); }

  /// Writes the switch file and takes the steps. False with *err: when the
  /// switch file cannot be written nothing has changed (and begun() is
  /// false); when a rename fails twice the rest is left to FinishSwitch.
  /// A removal that fails is a warning, as is a switch file that stays.
  bool Run(std::vector<std::string>* warnings, std::string* err);
  bool begun() const { return begun_; }

 private:
  struct Step {
    std::string from;  // the temporary file; empty for a removal
    std::string to;    // the place, or the file removed
  };
  Env& env_;
  std::string switchPath_;
  std::vector<Step> steps_;
  bool begun_ = false;
};

/// Finishes the steps of a switch file that a killed run or restore left
/// at switchPath. True when there was none or its steps are taken now
/// (*finished says so then, for the user); false with *err when a rename
/// cannot be made. A switch file whose renames were all made is old: it
/// goes and nothing else is done.
bool FinishSwitch(Env& env, const std::string& switchPath, std::string* finished, std::string* err);

}  // namespace zw
