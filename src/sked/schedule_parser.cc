#include "sked/schedule_parser.h"

#include <memory>
#include <string_view>
#include <vector>

#include "common/line_batch.h"
#include "common/path.h"
#include "common/text_lines.h"
#include "frqdb/table_builder.h"
#include "sked/list_forms.h"

namespace zw {

namespace {

constexpr uint32_t kEndOfDay = 1440;

constexpr size_t kFrequencyWidth = 5;  // positions 0-4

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
std::vector<FrqRecord> RecordsOf(std::vector<BuiltLine>& lines, size_t count) {
  size_t n = 0;
  for (size_t i = 0; i < count; ++i) n += lines[i].data ? (lines[i].split ? 2 : 1) : 0;
  std::vector<FrqRecord> records;
  records.reserve(n);
  for (size_t i = 0; i < count; ++i) {
    BuiltLine& b = lines[i];
    if (!b.data) continue;
    if (b.split) {
      b.eveningAt = static_cast<uint32_t>(records.size());
      records.push_back(b.evening);
    }
    b.recordAt = static_cast<uint32_t>(records.size());
    records.push_back(b.record);
  }
  return records;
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

// The look-ups of each worker: forks of lookups where it makes them, else
// lookups itself on a single worker. Returns the number of workers.
int WorkerLookups(const ScheduleLookups& lookups, int wanted, std::vector<std::unique_ptr<ScheduleLookups>>& forks,
                  std::vector<const ScheduleLookups*>& of) {
  for (int w = 0; w < wanted; ++w) {
    std::unique_ptr<ScheduleLookups> fork = lookups.ForWorker();
    if (fork == nullptr) break;
    of.push_back(fork.get());
    forks.push_back(std::move(fork));
  }
  if (of.empty()) of.push_back(&lookups);
  return forks.empty() ? (wanted > 0 ? 1 : 0) : static_cast<int>(forks.size());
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
  std::vector<std::unique_ptr<ScheduleLookups>> forks;
  std::vector<const ScheduleLookups*> lookupsOf;
  const int workers = WorkerLookups(lookups, ctx.workers, forks, lookupsOf);
  // The records made on the workers, taken over by the table as they are;
  // the builder writes the database ahead where the run lets it.
  std::vector<std::vector<FrqRecord>> chunks(static_cast<size_t>(OrderedWorkSlots(workers)));
  TableBuilder table(ctx.frqTable, kSkedwiseTraits, ctx.writeAhead);
  std::vector<bool> taken;
  RunLineWork<BuiltLine>(
      list, workers, ctx.view,
      [&](std::string_view text, bool rest, int worker, BuiltLine& out) {
        BuildLine(text, rest, ctx.season, *lookupsOf[static_cast<size_t>(worker)], out);
      },
      [&](int slot, std::vector<BuiltLine>& built, size_t count) {
        chunks[static_cast<size_t>(slot)] = RecordsOf(built, count);
      },
      [&](int slot, const LineBatch& batch, const std::vector<BuiltLine>& lines) {
        table.Add(std::move(chunks[static_cast<size_t>(slot)]), &taken);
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
          if (b.split) outcome.records += taken[b.eveningAt] ? 1 : 0;
          if (b.unplaced && WriteReportLine(report, batch.AsRead(line))) ++counts.reportLines;
          outcome.records += taken[b.recordAt] ? 1 : 0;
          counts.recordsInserted += outcome.records;
          if (outcome.records == 0)
            outcome.fate = LineFate::kRepeat;
          else if (b.unplaced)
            outcome.fate = LineFate::kUnplaced;
          if (ctx.lines != nullptr) ctx.lines->Note(outcome);
        }
      });
  table.Finish();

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
