#include "sked/schedule_parser.h"

#include <memory>
#include <string_view>

#include "common/path.h"
#include "common/text_lines.h"

namespace zw {

namespace {

constexpr uint32_t kEndOfDay = 1440;

// Inserts a copy of r; counts it when the table took it.
void Insert(FrqTable& table, const FrqRecord& r, SkedCounts& counts) {
  int before = table.Count();
  table.InsertSorted(r, CompareRecordsSkedwise);
  if (table.Count() > before) ++counts.recordsInserted;
}

// The line as it was read, ending in a line feed.
bool WriteReportLine(std::string* report, std::string_view asRead) {
  if (report == nullptr) return false;
  report->append(asRead);
  if (asRead.empty() || asRead.back() != '\n') report->push_back('\n');
  return true;
}

// The report replaces the previous one when the parse is done.
void SaveReport(SkedContext& ctx, std::unique_ptr<OutputFile> file, const std::string& text) {
  std::string err;
  if (file != nullptr && file->Write(text.data(), text.size(), &err) && file->Commit(&err)) return;
  ctx.warnings.push_back(err);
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
  const double scale = list.ProgressScale(100.0);  // 0 for an empty file
  long long charsSoFar = 0;

  char buf[kLineBufferSize];
  size_t charsRead = 0;
  while (list.ReadLine(buf, &charsRead)) {
    ++counts.linesRead;
    charsSoFar += static_cast<long long>(charsRead);
    ctx.view.SetProgress(100 + static_cast<int>(static_cast<double>(charsSoFar) * scale));

    const std::string_view asRead(buf);
    std::string_view text = asRead;
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);

    FrqRecord r;
    if (!BuildScheduleRecord(text, ctx.season, lookups, r)) continue;
    ++counts.dataLines;

    // Across midnight: start..1440 goes in first, with the coordinates as
    // they are before the city look-up; the record goes on as 0..end.
    if (r.endMinute() < r.startMinute()) {
      FrqRecord first = r;
      first.setEndMinute(kEndOfDay);
      Insert(ctx.frqTable, first, counts);
      r.setStartMinute(0);
    }

    if (lookups.HasCities() && r.longitudeMin.get() == 0 && r.latitudeMin.get() == 0) {
      lookups.ApplyCity(r);
      if (r.longitudeMin.get() == 0 && r.latitudeMin.get() == 0 && WriteReportLine(report, asRead))
        ++counts.reportLines;
    }
    Insert(ctx.frqTable, r, counts);
  }
  if (list.failed())
    counts.readError = list.error();
  else if (reportFile != nullptr)
    SaveReport(ctx, std::move(reportFile), reportText);
  list.Close();
  ctx.view.SetProgress(200);
  return counts;
}

}  // namespace zw
