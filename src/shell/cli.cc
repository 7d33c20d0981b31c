#include "shell/cli.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/path.h"
#include "shell/command_line.h"
#include "shell/line_report.h"
#include "shell/previous_generation.h"
#include "shell/program_steps.h"
#include "shell/run_sequence.h"
#include "shell/summary.h"
#include "shell/terminal_view.h"
#include "sked/season.h"

namespace zw {

namespace {

constexpr const char* kVersion = "1.0.0";

void PrintUsage(const ProgramTraits& t, std::FILE* out) {
  const bool sked = t.program == Program::kSkedwise;
  std::fprintf(out,
               "usage: %s [QUIT_HWND:XXXXXXXX] [--install-dir DIR] [--url URL] %s\n"
               "       [--report FILE] [--restore-previous] [--quiet] [--help] [--version]\n\n",
               t.name, sked ? "[--no-download] [--current-season]\n       [--timeout SECONDS]" : "[--no-pool-filter]");
  if (sked) {
    std::fprintf(out,
                 "Downloads the shortwave schedule list and converts it into the host's\n"
                 "database Data/FrqData0C.bin under the installation directory.\n\n");
  } else {
    std::fprintf(out,
                 "Converts the medium-wave list Data/Skedwise/InputList/MWList.txt into the\n"
                 "host's database Data/FrqData0D.bin under the installation directory.\n\n");
  }
  std::fprintf(out,
               "  QUIT_HWND:XXXXXXXX  the host to tell when the database is ready\n"
               "                      (first argument only)\n"
               "  --install-dir DIR   the host's installation directory (skips the look-up)\n"
               "  --url URL           the list address (saved in the settings file)\n");
  if (sked)
    std::fprintf(out,
                 "  --no-download       convert the list already in the input folder\n"
                 "  --current-season    put the current season's code (A or B and two digits)\n"
                 "                      into the list address before the run, and save it\n"
                 "  --timeout SECONDS   the longest the whole download may take, retries\n"
                 "                      included (else TimeoutSeconds in the settings file's\n"
                 "                      [Download] section, else 600)\n");
  else
    std::fprintf(out, "  --no-pool-filter    keep the stations that the host's pool holds\n");
  std::fprintf(out,
               "  --report FILE       write every line of the list that gave no record to\n"
               "                      FILE (CSV: line number, reason, the line)\n"
               "  --restore-previous  put back the files that the last run replaced (kept in\n"
               "                      Data/Skedwise/Previous) and tell the host\n"
               "  --quiet             print nothing but errors\n"
               "  --help              show this text\n"
               "  --version           show the version\n\n"
               "Exit status: 0 done; 1 the run failed (the old database is kept);\n"
               "2 wrong arguments; 3 database written but the host could not be told.\n\n"
               "SOURCE_DATE_EPOCH, when set and not empty, is the run's time: a number of\n"
               "seconds from 0 to 4294967295 (up to 2106-02-07 06:28:15 UTC); any other\n"
               "value is refused (exit status 2).\n");
}

// Skedwise: with --current-season the list address takes the current
// season's code; otherwise a list whose season has ended is worth a warning.
// False when the address cannot take the code.
bool CheckSeason(const ProgramTraits& t, const RunState& run, bool currentSeason, bool quiet,
                 RunRequest& request) {
  const std::string address = request.url.empty() ? run.listUrl : request.url;
  const ListSeason season = CheckListSeason(address, run.time.now);
  if (currentSeason) {
    const std::optional<std::string> changed = WithSeasonCode(address, season.current);
    if (!changed) {
      if (season.named)
        std::fprintf(stderr, "%s: --current-season: the current season has no two-digit code\n", t.name);
      else
        std::fprintf(stderr,
                     "%s: --current-season: the list address %s names no season (a letter A or B and two "
                     "digits before its last four characters)\n",
                     t.name, address.c_str());
      return false;
    }
    request.url = *changed;
    return true;
  }
  const std::string ended = SeasonEndedText(season);
  if (!quiet && !ended.empty())
    std::fprintf(stderr, "%s: warning: %s (--current-season puts it into the address)\n", t.name, ended.c_str());
  return true;
}

}  // namespace

int CliMain(const ProgramTraits& traits, int argc, char** argv, Env& env) {
  const bool sked = traits.program == Program::kSkedwise;
  RunRequest request;
  std::string installDir;
  std::string lineReportPath;
  bool haveInstallDir = false, quiet = false, currentSeason = false, restorePrevious = false;

  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s: %s needs a value\n", traits.name, name);
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      PrintUsage(traits, stdout);
      return kExitDone;
    } else if (a == "--version") {
      std::printf("%s %s\n", traits.name, kVersion);
      return kExitDone;
    } else if (a == "--install-dir") {
      const char* v = value("--install-dir");
      if (v == nullptr) return kExitWrongArguments;
      installDir = v;
      haveInstallDir = true;
    } else if (a == "--url") {
      const char* v = value("--url");
      if (v == nullptr) return kExitWrongArguments;
      request.url = v;
    } else if (a == "--report") {
      const char* v = value("--report");
      if (v == nullptr) return 2;
      lineReportPath = v;
      request.keepLineTexts = true;
    } else if (a == "--restore-previous") {
      restorePrevious = true;
    } else if (sked && a == "--current-season") {
      currentSeason = true;
    } else if (a == "--quiet" || a == "-q") {
      quiet = true;
    } else if (sked && a == "--timeout") {
      const char* v = value("--timeout");
      if (v == nullptr) return kExitWrongArguments;
      std::string text = v;
      int seconds = 0;
      bool digits = !text.empty() && text.size() <= 6;
      for (char c : text) digits = digits && c >= '0' && c <= '9';
      if (digits) seconds = std::stoi(text);
      if (!digits || seconds < 1 || seconds > kMaxDownloadSeconds) {
        std::fprintf(stderr, "%s: --timeout needs a whole number of seconds from 1 to %d, not '%s'\n",
                     traits.name, kMaxDownloadSeconds, v);
        return kExitWrongArguments;
      }
      request.timeoutSeconds = seconds;
    } else if (sked && a == "--no-download") {
      request.download = false;
    } else if (!sked && a == "--no-pool-filter") {
      request.poolFilterOn = false;
    } else if (a.rfind("QUIT_HWND:", 0) == 0) {
      // Only at the start of the command line does it name the host.
    } else {
      std::fprintf(stderr, "%s: unknown argument '%s' (try --help)\n", traits.name, a.c_str());
      return kExitWrongArguments;
    }
  }

  RunState run(traits);
  std::string timeError;
  if (!CurrentRunTime(env, &run.time, &timeError)) {
    std::fprintf(stderr, "%s: %s\n", traits.name, timeError.c_str());
    return kExitWrongArguments;
  }
  run.hostWindow = ParseHostWindow(JoinArguments(argc, argv));
  run.installDir = haveInstallDir ? installDir : env.FindInstallDir();
  run.settingsPath = MakePath(run.installDir, traits.iniFileName);
  std::unique_ptr<Settings> settings = env.OpenSettings(run.settingsPath);
  PrepareRun(run, *settings);
  if (restorePrevious) {
    const RunResult restored = RestorePrevious(env, run);
    if (!quiet)
      for (const std::string& w : restored.warnings) std::fprintf(stderr, "%s: warning: %s\n", traits.name, w.c_str());
    if (!restored.error.empty()) std::fprintf(stderr, "%s: %s\n", traits.name, restored.error.c_str());
    if (!quiet && restored.exitCode != kExitRunFailed)
      std::fputs(FormatRestoreSummary(traits, restored).c_str(), stdout);
    return restored.exitCode;
  }
  if (sked && !CheckSeason(traits, run, currentSeason, quiet, request)) return kExitWrongArguments;

  TerminalView view(stderr, env.StderrIsTerminal(), quiet);
  RunResult result = ExecuteRun(run, request, *settings, view, env);
  view.Finish();

  if (!quiet)
    for (const std::string& w : result.warnings)
      std::fprintf(stderr, "%s: warning: %s\n", traits.name, w.c_str());

  // An error shown whole as the last step line is not said twice.
  if (!result.error.empty() && !view.Showed(result.error))
    std::fprintf(stderr, "%s: %s\n", traits.name, result.error.c_str());

  // The line report follows every run that read the list, failed or not.
  std::string reportWritten;
  if (!lineReportPath.empty() && !result.listPath.empty()) {
    std::string err;
    if (WriteLineReport(lineReportPath, result.lines.NoRecordLines(), env, &err))
      reportWritten = lineReportPath;
    else
      std::fprintf(stderr, "%s: the line report was not written: %s\n", traits.name, err.c_str());
  }
  if (!quiet && result.exitCode != kExitRunFailed)
    std::fputs(FormatSummary(traits, result, reportWritten).c_str(), stdout);
  else if (!quiet && !reportWritten.empty())
    std::fprintf(stderr, "%s: the lines without a record are listed in %s\n", traits.name, reportWritten.c_str());
  return result.exitCode;
}

}  // namespace zw
