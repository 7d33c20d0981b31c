/*
 * Ties each program to its download step, convert step and command-line options through one
 * constant table, which StepsFor searches. A caller gets the row for its program and calls through
 * the row's function pointers.
 */
#include "shell/program_steps.h"

#include <cstdlib>

namespace zw {

namespace {

// Each option sets its choice to the opposite of the default in CliChoices: download starts true,
// so --no-download stores false.
constexpr CliOption kSkedwiseOptions[] = {
    {.name = "--no-download",
     .help = "  --no-download       convert the list already in the input folder\n",
     .choice = &CliChoices::download,
     .value = false},
    {.name = "--current-season",
     .help = "  --current-season    put the current season's code (A or B and two digits)\n"
             "                      into the list address before the run, and save it\n",
     .choice = &CliChoices::currentSeason,
     .value = true},
};

constexpr CliOption kTowerwiseOptions[] = {
    {.name = "--no-pool-filter",
     .help = "  --no-pool-filter    keep the stations that the host's pool holds\n",
     .choice = &CliChoices::poolFilterOn,
     .value = false},
};

// The parse sorted the records as they came. Repeats show only now: refused
// by the sort or left out by the writer.
bool TowerwiseConvert(Env& env, RunState& run, RunView& view, RunResult& result, DatabaseWriter&) {
  // A failed step has put its reason in result, so no kept records are counted.
  if (!TowerwiseConvertStep(env, run, view, result)) return false;
  result.lines.RecordsKept(
      ParsedRecordsWritten(run.frqTable, ParsedOrigins(run.frqTable), static_cast<int>(run.parsedCount)));
  return true;
}

// The spans in cliOptions own nothing; they stay valid because the option arrays are static too.
// TowerwiseConvert ignores its writer, which it takes only to fit the convert pointer.
const ProgramSteps kSteps[] = {
    {.program = &kSkedwiseTraits,
     .download = SkedwiseDownloadStep,
     .convert = SkedwiseConvertStep,
     .cliOptions = kSkedwiseOptions,
     .seasonInAddress = true},
    {.program = &kTowerwiseTraits,
     .download = nullptr,
     .convert = TowerwiseConvert,
     .cliOptions = kTowerwiseOptions,
     .seasonInAddress = false},
};

}  // namespace

const ProgramSteps& StepsFor(const ProgramTraits& t) {
  // Compares the program value, not the address of the traits, so a copy of the traits finds its
  // row too.
  for (const ProgramSteps& s : kSteps)
    if (s.program->program == t.program) return s;
  std::abort();  // a program without a row in kSteps
}

}  // namespace zw
