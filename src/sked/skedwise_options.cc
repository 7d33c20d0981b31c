#include "shell/program_steps.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace zw {

namespace {

// A take function that sets a switch.
std::function<bool(const std::string&, std::string*)> Sets(bool& target, bool value) {
  return [&target, value](const std::string&, std::string*) {
    target = value;
    return true;
  };
}

void AddSkedwiseOptions(CliChoices& choices, std::vector<CommandLineOption>& options) {
  RunRequest& request = choices.request;
  options.push_back({"no-download", 0, nullptr, "convert the list already in the input folder",
                     Sets(request.download, false)});
  options.push_back({"current-season", 0, nullptr,
                     "put the current season's code (A or B and two digits)\n"
                     "into the list address before the run, and save it",
                     Sets(choices.currentSeason, true)});
  options.push_back({"download-anyway", 0, nullptr,
                     "fetch the list whole, without asking the server\n"
                     "whether it changed since the last download",
                     Sets(request.downloadAnyway, true)});
  options.push_back({"timeout", 0, "SECONDS",
                     "the longest the whole download may take, retries\n"
                     "included (else TimeoutSeconds in the settings file's\n"
                     "[Download] section, else 600)",
                     [&request](const std::string& v, std::string* err) {
                       bool digits = !v.empty() && v.size() <= 6;
                       for (char c : v) digits = digits && c >= '0' && c <= '9';
                       const int seconds = digits ? std::stoi(v) : 0;
                       if (seconds < 1 || seconds > kMaxDownloadSeconds) {
                         *err = "--timeout needs a whole number of seconds from 1 to " +
                                std::to_string(kMaxDownloadSeconds) + ", not '" + v + "'";
                         return false;
                       }
                       request.timeoutSeconds = seconds;
                       return true;
                     }});
}

void AddTowerwiseOptions(CliChoices& choices, std::vector<CommandLineOption>& options) {
  options.push_back({"no-pool-filter", 0, nullptr, "keep the stations that the host's pool holds",
                     Sets(choices.request.poolFilterOn, false)});
}

const ProgramSteps kSteps[] = {
    {.program = &kSkedwiseTraits,
     .download = SkedwiseDownloadStep,
     .convert = SkedwiseConvertStep,
     .addCliOptions = AddSkedwiseOptions,
     .seasonInAddress = true},
    {.program = &kTowerwiseTraits,
     .download = nullptr,
     .convert = TowerwiseConvertStep,
     .addCliOptions = AddTowerwiseOptions,
     .seasonInAddress = false},
};

}  // namespace

const ProgramSteps& StepsFor(const ProgramTraits& t) {
  for (const ProgramSteps& s : kSteps)
    if (s.program->program == t.program) return s;
  std::abort();  // a program without a row in kSteps
}

}  // namespace zw
