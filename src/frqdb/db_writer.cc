#include "frqdb/db_writer.h"

#include <cstring>
#include <vector>

#include "common/path.h"
#include "common/strings.h"

namespace zw {

namespace {

constexpr size_t kBatchRecords = 256;

void PutText(FrqRecord& r, size_t offset, size_t maxLen, const std::string& text) {
  CopyBounded(reinterpret_cast<char*>(r.bytes() + offset), maxLen + 1, text);
}

// Repeats that the Towerwise writer leaves out: equal in frequency, the whole
// schedule, station, language and site (byte for byte up to the terminator).
bool SameTransmission(const FrqRecord& a, const FrqRecord& b) {
  return a.frequencyHz.get() == b.frequencyHz.get() && a.schedule.get() == b.schedule.get() &&
         FieldView(a.stationName) == FieldView(b.stationName) &&
         FieldView(a.languageName) == FieldView(b.languageName) &&
         FieldView(a.siteName) == FieldView(b.siteName);
}

}  // namespace

FrqRecord BuildHeader(const ProgramTraits& t, const WebAddresses& web, const RunTime& rt) {
  FrqRecord h;
  h.sourceTag.set(t.sourceTag);
  h.createdTime.set(rt.now);
  PutText(h, kHeaderTitleOffset, kHeaderTitleMax, HeaderTitle(t, web));
  PutText(h, kHeaderNoteOffset, kHeaderNoteMax, HeaderNote(t, web, rt.date));
  h.flagWord.set(t.databaseNumber & 0xFu);
  return h;
}

void SortParsedRecords(FrqTable& parsed, FrqTable& table, std::vector<int>* origin) {
  table.SortFrom(parsed, CompareRecordsTowerwise);
  if (origin != nullptr) *origin = ParsedOrigins(table);
}

std::vector<int> ParsedOrigins(const FrqTable& table) {
  // The parsed records were stored in input order, so a record's number is
  // its index among them.
  std::vector<int> origin(static_cast<size_t>(table.Count()));
  for (int i = 0; i < table.Count(); ++i) origin[static_cast<size_t>(i)] = static_cast<int>(table.RecordNumber(i));
  return origin;
}

bool SkippedAsRepeat(const FrqTable& table, int i) { return i > 0 && SameTransmission(table[i], table[i - 1]); }

std::vector<bool> ParsedRecordsWritten(const FrqTable& table, const std::vector<int>& origin, int parsedCount) {
  std::vector<bool> written(static_cast<size_t>(parsedCount), false);
  for (int i = 0; i < table.Count() && i < static_cast<int>(origin.size()); ++i)
    if (!SkippedAsRepeat(table, i)) written[static_cast<size_t>(origin[static_cast<size_t>(i)])] = true;
  return written;
}

WriteOutcome WriteDatabase(const ProgramTraits& t, const WebAddresses& web, const RunTime& rt,
                           const std::string& installDir, FrqTable& table, Env& env) {
  WriteOutcome out;
  out.path = MakePath(installDir, t.dbFilePattern);
  std::unique_ptr<OutputFile> file = env.CreateReplacing(out.path, &out.error);
  if (!file) return out;

  const bool skipRepeats = t.program == Program::kTowerwise;
  // Records go out in batches; written counts those of the batches written.
  std::vector<FrqRecord> batch(kBatchRecords);
  size_t inBatch = 0;
  bool ok = true;
  auto flush = [&] {
    if (inBatch > 0) ok = file->Write(batch.data(), inBatch * FrqRecord::kSize, &out.error);
    if (ok) out.written += static_cast<int>(inBatch);
    inBatch = 0;
  };
  ok = file->Write(BuildHeader(t, web, rt).bytes(), FrqRecord::kSize, &out.error);

  uint32_t id = rt.now << 16;
  int i = 0;  // the table index
  const FrqRecord* previous = nullptr;
  table.ForEach([&](FrqRecord& r) {
    const bool repeat = skipRepeats && previous != nullptr && SameTransmission(r, *previous);
    previous = &r;
    const int index = i++;
    if (!ok) return;
    if (repeat) {
      ++out.skipped;
      return;
    }
    id += (index % 2 == 0) ? 2 : 3;  // parity of the table index, skipped ones included
    r.flagWord.set((r.flagWord.get() & ~0xFu) | (t.databaseNumber & 0xFu) | 0x100u);
    r.createdTime.set(rt.now);
    r.recordId.set(id);
    r.sourceTag.set(t.sourceTag);
    batch[inBatch++] = r;
    if (inBatch == kBatchRecords) flush();
  });
  if (ok) flush();
  if (!ok) return out;
  out.ok = file->Commit(&out.error);
  return out;
}

}  // namespace zw
