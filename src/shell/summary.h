// The summary a finished command-line run prints: every file it wrote, and
// what became of every line of the list, in counts that add up to the lines
// read.
#pragma once

#include <string>

#include "app/program.h"
#include "run/run_state.h"

namespace zw {

/// The summary's lines, each ending in "\n". lineReportPath: the line
/// report written, or empty.
std::string FormatSummary(const ProgramTraits& t, const RunResult& r, const std::string& lineReportPath);

/// The lines a --restore-previous that succeeded prints.
std::string FormatRestoreSummary(const ProgramTraits& t, const RunResult& r);

}  // namespace zw
