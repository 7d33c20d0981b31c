// Skedwise's options of the command line, and what it says of the list's
// season before a run.
#include <functional>
#include <string>

#include "sked/season.h"
#include "sked/skedwise.h"

namespace zw {

namespace {

// A take function that sets a switch.
std::function<bool(const std::string&, std::string*)> Sets(bool& target, bool value) {
  // The target is captured by reference and the value by copy: the switch is written into the run
  // object when the option is taken, so that object must outlive the options list.
  return [&target, value](const std::string&, std::string*) {
    target = value;
    return true;
  };
}

}  // namespace

void SkedwiseRun::AddOptions(RunRequest&, std::vector<CommandLineOption>& options) {
  // The member says the positive, so this switch stores false where the other two store true.
  options.push_back({"no-download", 0, nullptr, "convert the list already in the input folder",
                     Sets(download, false)});
  options.push_back({"current-season", 0, nullptr,
                     "put the current season's code (A or B and two digits)\n"
                     "into the list address before the run, and save it",
                     Sets(currentSeason, true)});
  options.push_back({"download-anyway", 0, nullptr,
                     "fetch the list whole, without asking the server\n"
                     "whether it changed since the last download",
                     Sets(downloadAnyway, true)});
  options.push_back({"timeout", 0, "SECONDS",
                     "the longest the whole download may take, retries\n"
                     "included (else TimeoutSeconds in the settings file's\n"
                     "[Download] section, else 600)",
                     [this](const std::string& v, std::string* err) {
                       // At most six digits reach std::stoi, so it can neither throw nor overflow.
                       // "000600" gives 600, while "", "+5" and "1234567" count as no number.
                       bool digits = !v.empty() && v.size() <= 6;
                       for (char c : v) digits = digits && c >= '0' && c <= '9';
                       const int seconds = digits ? std::stoi(v) : 0;
                       // Text that is no number has become 0 above, so this one test refuses it
                       // together with a typed 0 and with 86401.
                       if (seconds < 1 || seconds > kMaxDownloadSeconds) {
                         *err = "--timeout needs a whole number of seconds from 1 to " +
                                std::to_string(kMaxDownloadSeconds) + ", not '" + v + "'";
                         return false;
                       }
                       // A stored value is at least 1, which keeps it apart from the 0 by which
                       // ReadDownloadLimits knows that the option was not given.
                       timeoutSeconds = seconds;
                       return true;
                     }});
}

bool SkedwiseRun::BeforeCliRun(const RunState& run, RunRequest& request, std::vector<std::string>& warnings,
                               std::string* error) {
  // An address given with the request goes before the saved one, for the season check as well as
  // for the change below.
  const std::string address = request.url.empty() ? run.listUrl : request.url;
  const ListSeason season = CheckListSeason(address, run.time.now);
  if (currentSeason) {
    const std::optional<std::string> changed = WithSeasonCode(address, season.current);
    if (!changed) {
      // Two causes leave the address unchanged, and they need different messages: the address
      // names a season but the current one cannot be written as a code, or there is no code in the
      // address to replace.
      if (season.named)
        *error = "--current-season: the current season has no two-digit code";
      else
        *error = "--current-season: the list address " + address +
                 " names no season (a letter A or B and two digits before its last four characters)";
      return false;
    }
    // The new address goes into the request alone; run is const here and keeps its listUrl.
    request.url = *changed;
    return true;
  }
  // An ended season does not stop the run: an empty text means there is nothing to say, and
  // otherwise the list is still converted, with a warning.
  const std::string ended = SeasonEndedText(season);
  if (!ended.empty()) warnings.push_back(ended + " (--current-season puts it into the address)");
  return true;
}

// Looks at the saved address alone, as no request is at hand, and judges it by the caller's now
// rather than by run.time.
std::string SkedwiseRun::StartNote(const RunState& run, int64_t now) {
  return SeasonEndedText(CheckListSeason(run.listUrl, now));
}

}  // namespace zw
