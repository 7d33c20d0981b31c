#include "convert/convert_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/path.h"
#include "frqdb/db_writer.h"
#include "frqdb/record_orderings.h"
#include "frqdb/table_builder.h"
#include "threads/line_batch.h"

namespace zw {

namespace {

constexpr int kProgressStart = 100;
constexpr int kProgressEnd = 200;

// What the worker makes of a batch's lines for the thread that fills the
// table: their records in the order they go in, with (keyed) their leading
// keys under that ordering, and (reporting) the batch's reported lines as
// they were read, each ending in a line feed: the report is kept as these
// pieces, so that a long one grows without being copied.
struct BatchRecords {
  std::vector<FrqRecord> records;
  std::vector<LeadingKeys> keys;
  std::string reported;
};

BatchRecords RecordsOf(const LineBatch& batch, const std::vector<DecodedLine>& lines, size_t count,
                       const KeyedOrdering* keyed, bool reporting) {
  size_t n = 0;
  for (size_t i = 0; i < count; ++i) n += static_cast<size_t>(lines[i].records);
  BatchRecords out;
  out.records.reserve(n);
  for (size_t i = 0; i < count; ++i)
    for (int k = 0; k < lines[i].records; ++k) out.records.push_back(lines[i].record[k]);
  if (keyed != nullptr) {
    out.keys.reserve(n);
    for (const FrqRecord& r : out.records) out.keys.push_back(keyed->keysOf(r));
  }
  if (reporting) {
    for (size_t i = 0; i < count; ++i) {
      if (!lines[i].report) continue;
      const LineBatch::Line& line = batch.lines[i];
      out.reported.append(batch.AsRead(line));
      if (!line.feed) out.reported.push_back('\n');
    }
  }
  return out;
}

// The report replaces the previous one when the conversion is done, or is
// handed out written but not yet in place.
bool SaveReport(ConvertContext& ctx, std::unique_ptr<OutputFile> file, const std::vector<std::string>& report) {
  std::string err;
  const std::vector<std::string> empty(1);  // an empty report is written as one empty piece
  for (const std::string& piece : report.empty() ? empty : report) {
    if (!file->Write(piece.data(), piece.size(), &err)) {
      ctx.warnings.push_back(err);
      return false;
    }
  }
  if (ctx.reportPending != nullptr) {
    *ctx.reportPending = std::move(file);
    return true;
  }
  if (file->Commit(&err)) return true;
  ctx.warnings.push_back(err);
  return false;
}

}  // namespace

bool OpenPlainList(Env& env, const std::string& path, LineReader& list, std::string* err) {
  if (list.Open(env, path)) return true;
  *err = list.error();
  return false;
}

namespace {

// One conversion of the list; with letGo, the records written ahead are let
// go of as the list goes on, and *lost says whether that turned out wrong.
ListCounts ConvertPass(const ListEntry& entry, const LineDecoder& decoder, ConvertContext& ctx, bool letGo,
                       bool* lost) {
  ListCounts counts;
  ctx.table.Clear();

  LineReader list;
  const std::string listPath = MakePath(ctx.workDir, entry.listFile);
  std::string openError;
  const bool opened = entry.openList(ctx.env, listPath, list, &openError);
  // The report starts empty on every conversion; when it cannot be created
  // its lines are dropped.
  std::unique_ptr<OutputFile> reportFile;
  if (entry.reportFile != nullptr) {
    std::string err;
    reportFile = ctx.env.CreateReplacing(MakePath(ctx.workDir, entry.reportFile), &err);
    if (reportFile == nullptr) ctx.warnings.push_back(err);
  }
  std::vector<std::string> report;
  // A list that cannot be read leaves the previous report as it was.
  if (!opened) {
    counts.readError = openError;
    return counts;
  }

  ctx.view.SetProgress(kProgressStart);
  ListProgress progress(kProgressStart, kProgressEnd - kProgressStart, list);
  int shown = kProgressStart;

  // Each piece is decoded on a worker, with a decoder of its own; the table,
  // the report, the counts and the sink take the lines in list order. A
  // decoder that makes no forks is asked from one thread only.
  int workers = decoder.ForWorker() != nullptr ? ctx.workers : std::min(ctx.workers, 1);
  // A table sorted on a thread of its own, or a database written ahead on
  // one, takes one of the threads that the workers would have.
  const bool sideThread = entry.program->tableFill == TableFill::kBackground ||
                          (entry.program->tableFill == TableFill::kWriteAhead && ctx.writeAhead != nullptr);
  if (sideThread && workers > 1) --workers;
  // A list in frequency order, its records written ahead, is taken on this
  // thread no faster than six workers decode it; more would only hold more
  // batches.
  constexpr int kInOrderWorkers = 6;
  constexpr size_t kInOrderBatchScale = 4;
  if (entry.program->tableFill == TableFill::kWriteAhead) workers = std::min(workers, kInOrderWorkers);
  TableBuilder table(ctx.table, *entry.program, ctx.threads, ctx.writeAhead);
  std::vector<bool> taken;
  // A table filled on this thread takes the records' keys from the workers.
  const KeyedOrdering* keyed =
      table.TellsTaken() ? KeyedOrderingOf(entry.program->compareRecords) : nullptr;
  // The repeats are known as the records go in, or only once the table is
  // complete: when it is sorted on a thread of its own, or when the writer
  // leaves some out.
  const bool repeatsLater = !table.TellsTaken() || LeavesOutRepeats(*entry.program);
  // The table is read afterwards only for what was not written ahead.
  if (letGo && !repeatsLater) table.LetGoOfCopied();
  RunLineWork<DecodedLine>(
      list, workers, ctx.view, [&] { return decoder.ForWorker(); },
      [&](const std::unique_ptr<LineDecoder>& fork, std::string_view text, bool rest, DecodedLine& out) {
        (fork != nullptr ? *fork : decoder).Decode(text, rest, out);
      },
      // The records made on the workers, taken over by the table as they are.
      [&](const LineBatch& batch, std::vector<DecodedLine>& built, size_t count) {
        return RecordsOf(batch, built, count, keyed, reportFile != nullptr);
      },
      [&](const LineBatch& batch, const std::vector<DecodedLine>& lines, BatchRecords& records) {
        table.Add(std::move(records.records), &taken, keyed != nullptr ? &records.keys : nullptr);
        if (!records.reported.empty()) report.push_back(std::move(records.reported));
        size_t next = 0;  // the index in taken of the line's first record
        for (size_t i = 0; i < batch.lines.size(); ++i) {
          const LineBatch::Line& line = batch.lines[i];
          const DecodedLine& d = lines[i];
          ++counts.linesRead;
          const int position = progress.Advance(line.charsRead);
          if (position != shown) ctx.view.SetProgress(shown = position);

          LineOutcome outcome{line.number, d.fate, batch.Text(line), d.records, line.rest, repeatsLater};
          if (d.data) ++counts.dataLines;
          counts.recordsHandedIn += d.records;
          if (!repeatsLater && d.records > 0) {
            outcome.records = 0;
            for (int k = 0; k < d.records; ++k) outcome.records += taken[next + static_cast<size_t>(k)] ? 1 : 0;
            counts.recordsTaken += outcome.records;
            if (outcome.records == 0) outcome.fate = LineFate::kRepeat;
          }
          next += static_cast<size_t>(d.records);
          for (int m = 0; m < kLineMarks; ++m) {
            if (((d.marks >> m) & 1) == 0) continue;
            ++counts.marked[m];
            counts.markedRecords[m] += d.records;
          }
          if (d.report && reportFile != nullptr) {
            ++counts.reportLines;
            outcome.reported = true;
          }
          if (ctx.lines != nullptr) ctx.lines->Note(outcome);
        }
      },
      ctx.threads,
      // The table filled here makes the taking the longest step; in
      // frequency order it is the run's slowest, and takes larger batches.
      entry.program->tableFill != TableFill::kBackground,
      entry.program->tableFill == TableFill::kWriteAhead ? kInOrderBatchScale : 1);
  table.Finish();
  *lost = table.RecordsLost();
  if (*lost) {
    list.Close();
    return counts;
  }

  // A list of lines that end in CR alone reads as a few long lines, which
  // may give a few records: refused, unless it gave none at all (then it
  // holds no data lines, whatever its line ends).
  if (!list.ReadWhole()) {
    counts.readError = list.error();
  } else if (list.CarriageReturnsOnly() && counts.dataLines > 0) {
    counts.readError = CarriageReturnsOnlyError(listPath);
  } else {
    // A list with line feeds keeps a lone CR as a character of its line,
    // which then runs on into the next one: said, with the count.
    if (list.LoneCarriageReturns() > 0)
      ctx.warnings.push_back(LoneCarriageReturnsWarning(listPath, list.LoneCarriageReturns()));
    // The lines whose records all were refused, known only now.
    if (repeatsLater && ctx.lines != nullptr) ctx.lines->RecordsKept(RecordsWritten(*entry.program, ctx.table, ctx.workers + 1, ctx.threads));
    if (reportFile != nullptr) counts.reportCreated = SaveReport(ctx, std::move(reportFile), report);
  }
  list.Close();
  ctx.view.SetProgress(kProgressEnd);
  return counts;
}

}  // namespace

ListCounts ConvertList(const ListEntry& entry, const LineDecoder& decoder, ConvertContext& ctx) {
  const size_t warningsBefore = ctx.warnings.size();
  bool lost = false;
  const ListCounts counts = ConvertPass(entry, decoder, ctx, true, &lost);
  if (!lost) return counts;
  // A record came in below those written ahead, which were let go of: the
  // list is not in frequency order after all, and is converted again with
  // the whole table kept, for the writer to write it whole.
  ctx.warnings.resize(warningsBefore);
  if (ctx.lines != nullptr) ctx.lines->Forget();
  return ConvertPass(entry, decoder, ctx, false, &lost);
}

}  // namespace zw
