/*
 * Puts the finished files of a run in place so that an interrupted switch can be completed later.
 * Add and AddRemoval collect steps; Run writes them all to the switch file, carries them out and
 * then deletes that file. FinishSwitch reads a switch file left behind and makes the renames whose
 * source still exists.
 */
#include "run/file_switch.h"

#include <string_view>

namespace zw {

namespace {

constexpr size_t kSwitchFileMax = size_t{1} << 20;

// One line a step: "rename\tFROM\tTO" or "remove\tPATH".
std::string Line(const std::string& from, const std::string& to) {
  // An empty from marks a removal, here and in both Step types.
  return from.empty() ? "remove\t" + to + "\n" : "rename\t" + from + "\t" + to + "\n";
}

// Tabs separate the fields and line ends the steps, so a path holding either could not be read
// back.
bool Plain(const std::string& path) { return path.find_first_of("\t\r\n") == std::string::npos; }

// Takes one step; a rename that fails is tried once more (a passing fault).
bool Take(Env& env, const std::string& from, const std::string& to, std::vector<std::string>* warnings,
          std::string* err) {
  if (from.empty()) {
    // A file already gone counts as removed, which lets FinishSwitch repeat removals. One that
    // cannot be removed only adds a warning, while a failed rename stops the switch.
    if (!env.Stat(to).exists || env.RemoveFile(to, err) || env.RemoveFile(to, err)) return true;
    warnings->push_back(*err);
    return true;
  }
  return env.RenameFile(from, to, err) || env.RenameFile(from, to, err);
}

}  // namespace

FileSwitch::~FileSwitch() {
  // Before the switch begins, the temporary files belong to this object and go with it. Afterwards
  // the switch file names them, and FinishSwitch may still need them.
  if (!begun_) {
    for (const Step& s : steps_) {
      std::string ignored;
      if (!s.from.empty()) env_.RemoveFile(s.from, &ignored);
    }
  }
  env_.HoldStops(false);
}

bool FileSwitch::Add(OutputFile& file, const std::string& target, std::string* err) {
  if (!Plain(target)) {
    *err = "cannot replace " + target + ": a tab or a line end in its path";
    return false;
  }
  std::string tmp = file.Release(err);
  if (tmp.empty()) return false;
  steps_.push_back({std::move(tmp), target});
  return true;
}

void FileSwitch::AddRemoval(const std::string& path) {
  // Removals go first: a switch cut short among them has all its renames
  // still to make, which tells it from one that is done.
  size_t at = 0;
  while (at < steps_.size() && steps_[at].from.empty()) ++at;
  // With steps remove A, rename B, a new removal C goes between them.
  steps_.insert(steps_.begin() + static_cast<long>(at), Step{"", path});
}

bool FileSwitch::Run(std::vector<std::string>* warnings, std::string* err) {
  if (steps_.empty()) return true;
  // A place that no file can take is found before anything changes.
  for (const Step& s : steps_) {
    const FileInfo place = env_.Stat(s.to);
    if (!s.from.empty() && place.exists && !place.regular) {
      *err = "cannot replace " + s.to + ": it is not a plain file";
      return false;
    }
  }
  std::string text;
  for (const Step& s : steps_) text += Line(s.from, s.to);
  // The full list must be written before the first step, or an interruption would leave no record
  // of the rest. If the write fails, begun_ stays false and the destructor removes the temporary
  // files.
  if (!WriteReplacing(env_, switchPath_, text, err)) return false;
  begun_ = true;
  for (const Step& s : steps_) {
    if (!Take(env_, s.from, s.to, warnings, err)) {
      *err += "; the next run puts the rest in place";
      return false;
    }
  }
  std::string removeError;
  // All steps are done by now, so a switch file that stays is only a warning: FinishSwitch finds
  // no rename source left and deletes it.
  if (!env_.RemoveFile(switchPath_, &removeError) && !env_.RemoveFile(switchPath_, &removeError))
    warnings->push_back(removeError);
  return true;
}

bool FinishSwitch(Env& env, const std::string& switchPath, std::string* finished, std::string* err) {
  finished->clear();
  if (!env.Stat(switchPath).exists) return true;
  std::string text;
  if (!ReadWholeFile(env, switchPath, &text, err, kSwitchFileMax)) return false;
  struct Step {
    std::string from, to;
  };
  std::vector<Step> steps;
  bool pending = false;  // a rename not yet made: the switch was cut short
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    const size_t tab = line.find('\t');
    const std::string_view kind = line.substr(0, tab);
    // "rename\tA\tB" splits into kind "rename" and args "A\tB", then into from A and to B. Lines
    // of another form are skipped.
    const std::string_view args = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    if (kind == "remove") {
      steps.push_back({"", std::string(args)});
    } else if (kind == "rename" && args.find('\t') != std::string_view::npos) {
      Step s{std::string(args.substr(0, args.find('\t'))), std::string(args.substr(args.find('\t') + 1))};
      // One remaining source is enough to show that the switch was cut short; removals say nothing
      // about it.
      pending |= env.Stat(s.from).exists;
      steps.push_back(std::move(s));
    }
  }
  std::vector<std::string> warnings;
  int renamed = 0;
  if (pending) {
    for (const Step& s : steps) {
      // A missing source means that this rename was already made.
      if (!s.from.empty() && !env.Stat(s.from).exists) continue;
      if (!Take(env, s.from, s.to, &warnings, err)) {
        *err = "an earlier run was cut short while it put its files in place, and they cannot be put in place "
               "now: " + *err;
        // The switch file stays, so a later call can try again.
        return false;
      }
      if (!s.from.empty()) ++renamed;
    }
    *finished = "an earlier run was cut short while it put its files in place; " + std::to_string(renamed) +
                (renamed == 1 ? " file is" : " files are") + " put in place now";
    for (const std::string& w : warnings) *finished += " (" + w + ")";
  }
  std::string removeError;
  // Unlike in Run, failing to delete the switch file is an error here, even if *finished already
  // reports files put in place.
  if (!env.RemoveFile(switchPath, &removeError)) {
    *err = removeError;
    return false;
  }
  return true;
}

}  // namespace zw
