/*
 * Runs a converter from the command line: it parses the arguments, finds and locks the
 * installation, then either restores the previous files or hands over to ExecuteRun, and reports
 * the outcome. The options write through captured references into locals and the request, so these
 * hold their final values only once ParseOptions has returned. The lock is taken before the
 * settings file is opened and PrepareRun sees it. Errors, warnings and progress go to stderr,
 * while summaries, help and version go to stdout.
 */
#include "shell/cli.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/path.h"
#include "common/version.h"
#include "frqdb/db_writer.h"
#include "frqdb/record_fields.h"
#include "shell/command_line.h"
#include "shell/line_report.h"
#include "shell/previous_generation.h"
#include "shell/run_sequence.h"
#include "shell/summary.h"
#include "shell/terminal_view.h"

namespace zw {

namespace {

// The text of --help: usage, what the program does, the options of its
// table, exit status and the environment. The manual pages are made from it.
void PrintUsage(const ProgramTraits& t, const std::vector<CommandLineOption>& options, std::FILE* out) {
  const std::string head = std::string("usage: ") + t.name + " [QUIT_HWND:XXXXXXXX]";
  std::fprintf(out, "%s%s\n\n", head.c_str(),
               FormatOptionSynopsis(options, head.size(), 79, "       ").c_str());
  std::fprintf(out, "%s\n", t.cliDescription);
  std::fprintf(out,
               "  QUIT_HWND:XXXXXXXX    the host to tell when the database is ready\n"
               "                        (first argument only)\n"
               "%s\n"
               "A value may also follow its option after '=' (--install-dir=DIR), and a\n"
               "long option may be shortened to a beginning that no other option shares.\n\n"
               "Exit status: 0 done; 1 the run failed (the old database is kept);\n"
               "2 wrong arguments; 3 database written but the host could not be told.\n\n"
               "SOURCE_DATE_EPOCH, when set and not empty, is the run's time: a number of\n"
               "seconds from 0 to 4294967295 (up to 2106-02-07 06:28:15 UTC); any other\n"
               "value is refused (exit status 2).\n",
               FormatOptionHelp(options).c_str());
}

// A take function for the option table that sets a switch.
std::function<bool(const std::string&, std::string*)> Sets(bool& target, bool value = true) {
  // The target is held by reference and must live as long as the option table does; value is
  // copied into the function.
  return [&target, value](const std::string&, std::string*) {
    target = value;
    return true;
  };
}

// A take function for the option table that keeps the value.
std::function<bool(const std::string&, std::string*)> Keeps(std::string& target) {
  return [&target](const std::string& v, std::string*) {
    target = v;
    return true;
  };
}

}  // namespace

int CliMain(const Converter& converter, int argc, char** argv, Env& env) {
  const ProgramTraits& traits = *converter.traits;
  RunState run(converter);
  RunRequest request;
  std::string installDir;
  std::string lineReportPath;
  bool haveInstallDir = false, quiet = false, help = false, version = false;
  bool restorePrevious = false;

  // The options, in the order --help lists them; each row says what it takes.
  std::vector<CommandLineOption> options = {
      {"install-dir", 0, "DIR", "the host's installation directory (skips the look-up)",
       [&](const std::string& v, std::string* err) {
         // An explicit empty value is refused because it would otherwise count as given and switch
         // off the look-up with no folder to use.
         if (v.empty()) {
           *err = "--install-dir needs a folder, not an empty text";
           return false;
         }
         installDir = v;
         haveInstallDir = true;
         return true;
       }},
      {"url", 0, "URL", "the list address (saved in the settings file)", Keeps(request.url)},
  };
  run.own->AddOptions(request, options);
  options.push_back({"report", 0, "FILE",
                     "write every line of the list that gave no record to\n"
                     "FILE (CSV: line number, reason, the line)",
                     [&](const std::string& v, std::string*) {
                       lineReportPath = v;
                       request.keepLineTexts = true;
                       return true;
                     }});
  options.push_back({"threads", 0, "N",
                     "convert on N threads in all, from 1 (one alone) to 64\n"
                     "(else one per processor, at most 12)",
                     [&](const std::string& v, std::string* err) {
                       // At most two characters, digits only, so std::stoi can neither throw nor
                       // overflow. Whatever fails this becomes 0 and falls to the range check:
                       // "08" gives 8, while "", "+4" and "100" give 0 and are refused.
                       bool digits = !v.empty() && v.size() <= 2;
                       for (char c : v) digits = digits && c >= '0' && c <= '9';
                       const int n = digits ? std::stoi(v) : 0;
                       if (n < 1 || n > kMaxThreads) {
                         *err = "--threads needs a whole number from 1 to " + std::to_string(kMaxThreads) +
                                ", not '" + v + "'";
                         return false;
                       }
                       request.threads = n;
                       return true;
                     }});
  options.push_back({"restore-previous", 0, nullptr,
                     "put back the files that the last run replaced (kept in\n"
                     "Data/Skedwise/Previous), keep the ones in use in their\n"
                     "stead, and tell the host",
                     Sets(restorePrevious)});
  options.push_back({"quiet", 'q', nullptr, "print nothing but errors", Sets(quiet)});
  options.push_back({"help", 'h', nullptr, "show this text", Sets(help)});
  options.push_back({"version", 0, nullptr, "show the version", Sets(version)});

  // Everything the run warns of, in the order said; the summary counts them.
  std::vector<std::string> warnings;
  std::string argumentError;
  if (!ParseOptions(options, argc, argv, &warnings, &argumentError)) {
    std::fprintf(stderr, "%s: %s\n", traits.name, argumentError.c_str());
    return kExitWrongArguments;
  }
  // Help and version return before the environment is asked for anything, so they work without an
  // installation. Help wins when both are given.
  if (help) {
    PrintUsage(traits, options, stdout);
    return kExitDone;
  }
  if (version) {
    std::printf("%s %s\n", traits.name, kVersion);
    return kExitDone;
  }
  const std::string commandLine = JoinArguments(argc, argv);
  const std::string hostProblem = HostWindowProblem(commandLine);
  // Put in front because it concerns the start of the command line, although ParseOptions may
  // already have added warnings of its own.
  if (!hostProblem.empty()) warnings.insert(warnings.begin(), hostProblem);

  std::string timeError;
  // A refused time ends with the status for wrong arguments, as the help text says of
  // SOURCE_DATE_EPOCH, and before the installation is looked for.
  if (!CurrentRunTime(env, &run.time, &timeError)) {
    std::fprintf(stderr, "%s: %s\n", traits.name, timeError.c_str());
    return kExitWrongArguments;
  }
  run.hostWindow = ParseHostWindow(commandLine);
  run.installDir = haveInstallDir ? installDir : env.FindInstallDir();
  // Without the folder nothing can be read or written: said once, at once.
  const FileInfo folder = env.Stat(run.installDir);
  if (!folder.exists || folder.regular) {
    std::fprintf(stderr, "%s: the installation directory %s %s; nothing was read or written\n", traits.name,
                 run.installDir.c_str(), folder.exists ? "is a file, not a folder" : "does not exist");
    return kExitRunFailed;
  }
  // One run of the program at a time in the installation, from its first
  // file to its last.
  std::string lockError;
  // The lock is stored in run, so the restore and the conversion below both work under it, and
  // ExecuteRun finds it already taken.
  run.lock = LockInstallation(env, run, &lockError);
  if (run.lock == nullptr) {
    std::fprintf(stderr, "%s: %s\n", traits.name, lockError.c_str());
    return kExitRunFailed;
  }
  run.settingsPath = MakePath(run.installDir, traits.iniFileName);
  std::unique_ptr<Settings> settings = env.OpenSettings(run.settingsPath);
  PrepareRun(run, *settings);
  auto warn = [&](const std::string& w) {
    if (!quiet) std::fprintf(stderr, "%s: warning: %s\n", traits.name, w.c_str());
  };
  // A restore returns from within this block, so neither BeforeCliRun nor ExecuteRun is reached,
  // and options meant for a conversion, such as --report, have no effect.
  if (restorePrevious) {
    for (const std::string& w : warnings) warn(w);
    const RunResult restored = RestorePrevious(env, run);
    for (const std::string& w : restored.warnings) warn(w);
    if (!restored.error.empty()) std::fprintf(stderr, "%s: %s\n", traits.name, restored.error.c_str());
    // Status 3 gets a summary too: the files are in place and only the host was not told.
    if (!quiet && restored.exitCode != kExitRunFailed)
      std::fputs(FormatRestoreSummary(traits, restored).c_str(), stdout);
    return restored.exitCode;
  }
  // Called before the warnings are printed, because it is handed the list and what it adds is then
  // shown with the rest. Its refusal counts as a wrong argument.
  if (std::string error; !run.own->BeforeCliRun(run, request, warnings, &error)) {
    std::fprintf(stderr, "%s: %s\n", traits.name, error.c_str());
    return kExitWrongArguments;
  }
  for (const std::string& w : warnings) warn(w);

  TerminalView view(stderr, traits.name, env.StderrIsTerminal(), quiet);
  RunResult result = ExecuteRun(run, request, *settings, view, env);
  view.Finish();

  for (const std::string& w : result.warnings) {
    warn(w);
    // Also added to the full list, which replaces result.warnings further down so that the summary
    // counts the earlier ones too.
    warnings.push_back(w);
  }
  if (!result.error.empty()) std::fprintf(stderr, "%s: %s\n", traits.name, result.error.c_str());

  // The line report follows every run that read the list, failed or not.
  std::string reportWritten;
  // listPath is empty when no conversion ran, for example when the server said the list is
  // unchanged; there are then no lines to report and no file is written.
  if (!lineReportPath.empty() && !result.listPath.empty()) {
    std::string err;
    if (WriteLineReport(lineReportPath, result.lines.NoRecordLines(), env, &err)) {
      reportWritten = lineReportPath;
    } else {
      // A failed report is only a warning: the database may already be in place, so the exit
      // status stays that of the run.
      warnings.push_back("the line report was not written: " + err);
      warn(warnings.back());
    }
  }
  if (!quiet && result.exitCode != kExitRunFailed) {
    // When the old database stays, nothing was converted in this run, so there is no count of
    // positions to give.
    if (result.databaseStays.empty())
      result.counts.push_back({"records without a position", result.recordsWithoutPosition});
    result.warnings = warnings;
    std::fputs(FormatSummary(traits, result, reportWritten).c_str(), stdout);
  } else if (!quiet && !reportWritten.empty()) {
    // A failed run prints no summary, so the place of the report is told on stderr instead.
    std::fprintf(stderr, "%s: the lines without a record are listed in %s\n", traits.name, reportWritten.c_str());
  }
  return result.exitCode;
}

}  // namespace zw
