/*
 * Builds the text printed after a run or a restore from the finished RunResult, without touching
 * files. FormatSummary goes from the database to the list, its line counts by fate, the notes, and
 * the files kept or written, leaving out parts whose path or text is empty. The fate counts come
 * from one table, which fixes both their order and their wording.
 */
#include "shell/summary.h"

#include <cstdio>

namespace zw {

namespace {

// Fates as the summary counts them, in the order it lists them.
struct FateLabel {
  LineFate fate;
  const char* one;
  const char* many;
};
// A fate missing here would leave the printed counts short of the lines read.
constexpr FateLabel kFateLabels[] = {
    {LineFate::kRecord, "gave records", "gave records"},
    {LineFate::kUnplaced, "gave records for a site not found in the city list",
     "gave records for a site not found in the city list"},
    {LineFate::kRepeat, "repeat of an earlier record", "repeats of an earlier record"},
    {LineFate::kInPool, "station that the host's pool holds", "stations that the host's pool holds"},
    {LineFate::kHeader, "header or comment line", "header or comment lines"},
    {LineFate::kBlank, "blank line", "blank lines"},
    {LineFate::kNoFrequency, "line without a frequency", "lines without a frequency"},
    {LineFate::kFrequencyOutOfRange, "line with a frequency out of range", "lines with a frequency out of range"},
    {LineFate::kLongLineRest, "rest of a line of 254 characters or more", "rests of lines of 254 characters or more"},
};

// Only the number goes through the 64-byte buffer, so format must stay short. Paths and labels
// belong in text, which is appended as it is: it can have any length, and a "%" in it does no
// harm.
std::string Line(const char* format, long long n, const std::string& text) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), format, n);
  return buf + text + "\n";
}

}  // namespace

std::string FormatSummary(const ProgramTraits& t, const RunResult& r, const std::string& lineReportPath) {
  // A non-empty databaseStays means that the old database was kept; its text is then the reason,
  // and the count describes the records already there.
  std::string out = std::string(t.name) + ": " +
                    (r.databaseStays.empty() ? std::to_string(r.recordsWritten) + " records written to "
                                             : r.databaseStays + "; the database stays, " +
                                                   std::to_string(r.recordsWritten) + " records in ") +
                    r.databasePath + "\n";
  if (!r.listPath.empty()) {
    const long long lines = r.lines.Lines();
    out += Line("  %lld", lines, " lines read from " + r.listPath +
                                     (r.listDownloaded ? " (downloaded)" : "") + (lines > 0 ? ":" : ""));
    // Counts right-aligned under each other; a fate that no line met is left out.
    const int width = static_cast<int>(std::to_string(lines).size());
    for (const FateLabel& f : kFateLabels) {
      const long long n = r.lines.Count(f.fate);
      // Zero records is worth saying, so kRecord is shown even at 0. For an empty list the next
      // line leaves the loop before that.
      if (n == 0 && f.fate != LineFate::kRecord) continue;
      if (lines == 0) break;
      char format[16];
      // Builds a format from the width: 12 lines give width 2 and "    %2lld ", so a count of 9
      // gets one more space in front. "%%" yields the percent sign itself.
      std::snprintf(format, sizeof(format), "    %%%dlld ", width);
      out += Line(format, n, n == 1 ? f.one : f.many);
    }
  }
  for (const std::string& note : r.listNotes) out += "  " + note + "\n";
  // These labels are printed unchanged whatever the value, 0 and 1 included.
  for (const SummaryItem& c : r.counts) out += Line("  %lld ", c.value, c.label);
  for (const std::string& note : r.filesNotes) out += "  " + note + "\n";
  if (!r.keptDatabasePath.empty())
    out += Line("  the replaced database, %lld", r.keptRecords,
                std::string(r.keptRecords == 1 ? " record," : " records,") + " kept in " + r.keptDatabasePath);
  if (!r.keptListPath.empty()) out += "  the replaced list kept in " + r.keptListPath + "\n";
  if (!r.shrinkWarning.empty()) out += "  warning: " + r.shrinkWarning + "\n";
  if (!lineReportPath.empty()) {
    // Unplaced lines did give records, so they are subtracted too: 12 lines with 9 placed and 2
    // unplaced leave 1.
    const long long noRecord = r.lines.Lines() - r.lines.Count(LineFate::kRecord) - r.lines.Count(LineFate::kUnplaced);
    out += Line("  %lld", noRecord, std::string(noRecord == 1 ? " line" : " lines") +
                                        " without a record listed in " + lineReportPath);
  }
  if (!r.settingsPath.empty()) out += "  list address " + r.listAddress + " saved in " + r.settingsPath + "\n";
  if (!r.warnings.empty())
    out += Line("  the run had %lld", static_cast<long long>(r.warnings.size()),
                std::string(r.warnings.size() == 1 ? " warning" : " warnings") + ", said on standard error");
  return out;
}

std::string FormatRestoreSummary(const ProgramTraits& t, const RunResult& r) {
  std::string out = std::string(t.name) + ": " + std::to_string(r.recordsWritten) + " records restored to " +
                    r.databasePath + " from " + r.keptDatabasePath + "\n";
  // A restore without a list leaves restoredListPath empty and prints the database line alone.
  if (!r.restoredListPath.empty()) out += "  list restored to " + r.restoredListPath + " from " + r.keptListPath + "\n";
  return out;
}

}  // namespace zw
