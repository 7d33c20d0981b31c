#include "sked/schedule_parser.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "common/path.h"
#include "common/text_lines.h"

namespace zw {

namespace {

constexpr uint32_t kEndOfDay = 1440;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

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
bool WriteReportLine(std::FILE* report, std::string_view asRead) {
  if (report == nullptr) return false;
  std::fwrite(asRead.data(), 1, asRead.size(), report);
  if (asRead.empty() || asRead.back() != '\n') std::fputc('\n', report);
  return true;
}

}  // namespace

SkedCounts ParseScheduleList(SkedContext& ctx, const ScheduleLookups& lookups) {
  SkedCounts counts;
  ctx.frqTable.Clear();

  LineReader list;
  const bool opened = list.Open(MakePath(ctx.workDir, "\\InputList\\YSKElist.txt"));
  // The report starts empty on every parse; when it cannot be created its
  // lines are dropped.
  File report(std::fopen(MakePath(ctx.workDir, "\\InputList\\YSKEMissingLocations.txt").c_str(), "wb"));
  counts.reportCreated = report != nullptr;
  if (!opened) return counts;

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
      if (unplaced && WriteReportLine(report.get(), asRead)) ++counts.reportLines;
    }
    outcome.records += Insert(ctx.frqTable, r, counts);
    if (outcome.records == 0)
      outcome.fate = LineFate::kRepeat;
    else if (unplaced)
      outcome.fate = LineFate::kUnplaced;
    if (ctx.lines != nullptr) ctx.lines->Note(outcome);
  }
  list.Close();
  ctx.view.SetProgress(200);
  return counts;
}

}  // namespace zw
