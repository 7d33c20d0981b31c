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

// Inserts a copy of r; counts it when the table took it.
void Insert(FrqTable& table, const FrqRecord& r, SkedCounts& counts) {
  int before = table.Count();
  table.InsertSorted(r, CompareRecordsSkedwise);
  if (table.Count() > before) ++counts.recordsInserted;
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
  if (!opened) return counts;

  ctx.view.SetProgress(100);
  ListProgress progress(100, 100, list);

  char buf[kLineBufferSize];
  size_t charsRead = 0;
  while (list.ReadLine(buf, &charsRead)) {
    ++counts.linesRead;
    ctx.view.SetProgress(progress.Advance(charsRead));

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
      if (r.longitudeMin.get() == 0 && r.latitudeMin.get() == 0 && WriteReportLine(report.get(), asRead))
        ++counts.reportLines;
    }
    Insert(ctx.frqTable, r, counts);
  }
  list.Close();
  ctx.view.SetProgress(200);
  return counts;
}

}  // namespace zw
