// The line report: a CSV file of every line of the list that gave no record,
// with its line number and the reason, for the user to see what a run left
// out and why.
#pragma once

#include <string>
#include <vector>

#include "app/line_fate.h"
#include "os/env.h"

namespace zw {

/// The report's bytes: a heading row "line,reason,text", then one row per
/// line, rows ending in CR LF. The text is quoted, its quotes doubled, its
/// bytes as read (line end removed).
std::string LineReportCsv(const std::vector<NoRecordLine>& lines);

/// Writes the report to path through env, replacing the file only when the
/// whole report is written. False with *err on failure.
bool WriteLineReport(const std::string& path, const std::vector<NoRecordLine>& lines, Env& env,
                     std::string* err);

}  // namespace zw
