#include "sked/schedule_parser.h"

#include <memory>
#include <string_view>

#include "common/path.h"
#include "common/text_lines.h"

namespace zw {

namespace {

constexpr uint32_t kEndOfDay = 1440;

constexpr size_t kFrequencyWidth = 5;  // positions 0-4

// Inserts a copy of r; counts it when the table took it.
int Insert(FrqTable& table, const FrqRecord& r, SkedCounts& counts) {
  int before = table.Count();
  table.InsertSorted(r, CompareRecordsSkedwise);
  if (table.Count() == before) return 0;
  ++counts.recordsInserted;
  return 1;
}

// The line as it was read, ending in a line feed.
bool WriteReportLine(std::string* report, std::string_view asRead) {
  if (report == nullptr) return false;
  report->append(asRead);
  if (asRead.empty() || asRead.back() != '\n') report->push_back('\n');
  return true;
}

// The report replaces the previous one when the parse is done.
bool SaveReport(SkedContext& ctx, std::unique_ptr<OutputFile> file, const std::string& text) {
  std::string err;
  if (file->Write(text.data(), text.size(), &err) && file->Commit(&err)) return true;
  ctx.warnings.push_back(err);
  return false;
}

}  // namespace

SkedCounts ParseScheduleList(SkedContext& ctx, const ScheduleLookups& lookups) {
  SkedCounts counts;
  ctx.frqTable.Clear();

  LineReader list;
  const bool opened = list.Open(ctx.env, MakePath(ctx.workDir, "\\InputList\\YSKElist.txt"));
  // The report starts empty on every parse; when it cannot be created its
  // lines are dropped.
  std::string err;
  std::unique_ptr<OutputFile> reportFile =
      ctx.env.CreateReplacing(MakePath(ctx.workDir, "\\InputList\\YSKEMissingLocations.txt"), &err);
  std::string reportText;
  std::string* report = reportFile != nullptr ? &reportText : nullptr;
  if (reportFile == nullptr) ctx.warnings.push_back(err);
  // A list that cannot be read leaves the previous report as it was.
  if (!opened) {
    counts.readError = list.error();
    return counts;
  }

  ctx.view.SetProgress(100);
  ListProgress progress(100, 100, list);
  int shown = 100;

  char buf[kLineBufferSize];
  size_t charsRead = 0;
  LineNumbering numbering;
  while (list.ReadLine(buf, &charsRead)) {
    ++counts.linesRead;
    const int position = progress.Advance(charsRead);
    if (position != shown) ctx.view.SetProgress(shown = position);

    const std::string_view asRead(buf);
    numbering.Next(charsRead, asRead);
    std::string_view text = asRead;
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    LineOutcome outcome{numbering.number(), LineFate::kRecord, text, 0, numbering.rest()};

    FrqRecord r;
    if (!BuildScheduleRecord(text, ctx.season, lookups, r)) {
      outcome.fate = NoFrequencyFate(text, kFrequencyWidth, outcome.rest);
      if (ctx.lines != nullptr) ctx.lines->Note(outcome);
      continue;
    }
    ++counts.dataLines;

    // Across midnight: start..1440 goes in first, with the coordinates as
    // they are before the city look-up; the record goes on as 0..end.
    if (r.endMinute() < r.startMinute()) {
      FrqRecord first = r;
      first.setEndMinute(kEndOfDay);
      outcome.records += Insert(ctx.frqTable, first, counts);
      r.setStartMinute(0);
    }

    bool unplaced = false;
    if (lookups.HasCities() && r.longitudeMin.get() == 0 && r.latitudeMin.get() == 0) {
      lookups.ApplyCity(r);
      unplaced = r.longitudeMin.get() == 0 && r.latitudeMin.get() == 0;
      if (unplaced && WriteReportLine(report, asRead)) ++counts.reportLines;
    }
    outcome.records += Insert(ctx.frqTable, r, counts);
    if (outcome.records == 0)
      outcome.fate = LineFate::kRepeat;
    else if (unplaced)
      outcome.fate = LineFate::kUnplaced;
    if (ctx.lines != nullptr) ctx.lines->Note(outcome);
  }
  if (list.failed())
    counts.readError = list.error();
  else if (reportFile != nullptr)
    counts.reportCreated = SaveReport(ctx, std::move(reportFile), reportText);
  list.Close();
  ctx.view.SetProgress(200);
  return counts;
}

}  // namespace zw
