#include "sked/schedule_parser.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "common/path.h"
#include "common/text_lines.h"
#include "sked/list_forms.h"
#include "threads/line_batch.h"

namespace zw {

namespace {

constexpr uint32_t kEndOfDay = 1440;

constexpr size_t kFrequencyWidth = 5;  // positions 0-4

// Inserts the stored record id; counts it when the table took it.
int Insert(FrqTable& table, uint32_t id, SkedCounts& counts) {
  int before = table.Count();
  table.InsertStored(id, CompareRecordsSkedwise);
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

// The report replaces the previous one when the parse is done, or is handed
// out written but not yet in place.
bool SaveReport(SkedContext& ctx, std::unique_ptr<OutputFile> file, const std::string& text) {
  std::string err;
  if (!file->Write(text.data(), text.size(), &err)) {
    ctx.warnings.push_back(err);
    return false;
  }
  if (ctx.reportPending != nullptr) {
    *ctx.reportPending = std::move(file);
    return true;
  }
  if (file->Commit(&err)) return true;
  ctx.warnings.push_back(err);
  return false;
}

// What one line gives, made apart from the table.
struct BuiltLine {
  bool data = false;       // a data line
  LineFate fate{};         // why not, when it is not
  bool split = false;      // across midnight: evening goes in first
  bool unplaced = false;   // the city look-up found no place for it
  FrqRecord evening;       // start..1440, coordinates as before the city look-up
  FrqRecord record;        // the record, or its part after midnight
  uint32_t eveningAt = 0;  // their places in the batch's records
  uint32_t recordAt = 0;
};

// The records of a batch's lines, in the order they go into the table.
RecordChunk ChunkOf(std::vector<BuiltLine>& lines, size_t count) {
  size_t records = 0;
  for (size_t i = 0; i < count; ++i) records += lines[i].data ? (lines[i].split ? 2 : 1) : 0;
  RecordChunk chunk(records);
  for (size_t i = 0; i < count; ++i) {
    BuiltLine& b = lines[i];
    if (!b.data) continue;
    if (b.split) b.eveningAt = static_cast<uint32_t>(chunk.Add(b.evening));
    b.recordAt = static_cast<uint32_t>(chunk.Add(b.record));
  }
  return chunk;
}

void BuildLine(std::string_view text, bool rest, const SeasonCodes& season, const ScheduleLookups& lookups,
               BuiltLine& out) {
  out.split = out.unplaced = false;
  FrqRecord& r = out.record;
  r = FrqRecord();
  out.data = BuildScheduleRecord(text, season, lookups, r);
  if (!out.data) {
    out.fate = NoFrequencyFate(text, kFrequencyWidth, rest);
    return;
  }
  // Across midnight: start..1440 goes in first, with the coordinates as
  // they are before the city look-up; the record goes on as 0..end.
  if (r.endMinute() < r.startMinute()) {
    out.split = true;
    out.evening = r;
    out.evening.setEndMinute(kEndOfDay);
    r.setStartMinute(0);
  }
  if (lookups.HasCities() && r.longitudeMin.get() == 0 && r.latitudeMin.get() == 0) {
    lookups.ApplyCity(r);
    out.unplaced = r.longitudeMin.get() == 0 && r.latitudeMin.get() == 0;
  }
}

}  // namespace

SkedCounts ParseScheduleList(SkedContext& ctx, const ScheduleLookups& lookups) {
  SkedCounts counts;
  ctx.frqTable.Clear();

  LineReader list;
  const std::string listPath = MakePath(ctx.workDir, "\\InputList\\YSKElist.txt");
  std::string openError;
  const bool opened = OpenScheduleList(ctx.env, listPath, list, &openError);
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
    counts.readError = openError;
    return counts;
  }

  ctx.view.SetProgress(100);
  ListProgress progress(100, 100, list);
  int shown = 100;

  // The records of each line are built on the workers, each with look-ups of
  // its own; the table, the report and the counts take them in list order.
  // Look-ups that make no forks are asked from one thread only.
  const int workers = lookups.ForWorker() != nullptr ? ctx.workers : std::min(ctx.workers, 1);
  uint32_t reached = 0;  // the frequency of the last data line taken
  RunLineWork<BuiltLine>(
      list, workers, ctx.view, [&] { return lookups.ForWorker(); },
      [&](const std::unique_ptr<ScheduleLookups>& fork, std::string_view text, bool rest, BuiltLine& out) {
        BuildLine(text, rest, ctx.season, fork != nullptr ? *fork : lookups, out);
      },
      // The records made on the workers, taken over by the table as they are.
      [&](std::vector<BuiltLine>& built, size_t count) { return ChunkOf(built, count); },
      [&](const LineBatch& batch, const std::vector<BuiltLine>& lines, RecordChunk& chunk) {
        const uint32_t first = ctx.frqTable.Adopt(std::move(chunk));
        for (size_t i = 0; i < batch.lines.size(); ++i) {
          const LineBatch::Line& line = batch.lines[i];
          const BuiltLine& b = lines[i];
          ++counts.linesRead;
          const int position = progress.Advance(line.charsRead);
          if (position != shown) ctx.view.SetProgress(shown = position);

          LineOutcome outcome{line.number, LineFate::kRecord, batch.Text(line), 0, line.rest};
          if (!b.data) {
            outcome.fate = b.fate;
            if (ctx.lines != nullptr) ctx.lines->Note(outcome);
            continue;
          }
          ++counts.dataLines;
          if (b.split) outcome.records += Insert(ctx.frqTable, first + b.eveningAt, counts);
          if (b.unplaced && WriteReportLine(report, batch.AsRead(line))) ++counts.reportLines;
          outcome.records += Insert(ctx.frqTable, first + b.recordAt, counts);
          if (outcome.records == 0)
            outcome.fate = LineFate::kRepeat;
          else if (b.unplaced)
            outcome.fate = LineFate::kUnplaced;
          if (ctx.lines != nullptr) ctx.lines->Note(outcome);
          reached = b.record.frequencyHz.get();
        }
        if (ctx.writeAhead != nullptr && reached != 0) ctx.writeAhead->WriteAhead(ctx.frqTable, reached);
      });

  // A list of lines that end in CR alone reads as a few long lines, which
  // may give a few records: refused, unless it gave none at all (then it
  // holds no station lines, whatever its line ends).
  if (!list.ReadWhole())
    counts.readError = list.error();
  else if (list.CarriageReturnsOnly() && counts.dataLines > 0)
    counts.readError = CarriageReturnsOnlyError(listPath);
  else if (reportFile != nullptr)
    counts.reportCreated = SaveReport(ctx, std::move(reportFile), reportText);
  list.Close();
  ctx.view.SetProgress(200);
  return counts;
}

}  // namespace zw
