/*
 * Gives the optional steps of a converter's run their defaults, which add nothing and let the run
 * go on. A converter overrides those it needs.
 */
#include "run/converter.h"

#include "run/run_state.h"

namespace zw {

bool ConverterRun::BeforeCliRun(const RunState&, RunRequest&, std::vector<std::string>&, std::string*) {
  return true;
}

std::string ConverterRun::StartNote(const RunState&, int64_t) { return ""; }

bool* ConverterRun::DialogCheckBox() { return nullptr; }

bool ConverterRun::ReplacesList() const { return false; }

// True lets the run continue; false would end it as a failure.
bool ConverterRun::Download(Env&, RunState&, const RunRequest&, RunView&, RunResult&) { return true; }

void ConverterRun::AddToSwitch(Env&, RunState&, FileSwitch&, RunResult&) {}

void ConverterRun::AddRestoredList(Env&, const RunState&, const std::string&, FileSwitch&, RunResult&) {}

void ConverterRun::Drop() {}

}  // namespace zw
