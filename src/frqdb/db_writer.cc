#include "frqdb/db_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/path.h"
#include "common/strings.h"
#include "frqdb/record_fields.h"
#include "threads/parallel_tasks.h"

namespace zw {

namespace {

constexpr size_t kBatchRecords = 256;

void PutText(FrqRecord& r, size_t offset, size_t maxLen, const std::string& text) {
  CopyBounded(reinterpret_cast<char*>(r.bytes() + offset), maxLen + 1, text);
}

}  // namespace

bool SameTransmission(const FrqRecord& a, const FrqRecord& b) {
  return a.frequencyHz.get() == b.frequencyHz.get() && a.schedule.get() == b.schedule.get() &&
         FieldView(a.stationName) == FieldView(b.stationName) &&
         FieldView(a.languageName) == FieldView(b.languageName) &&
         FieldView(a.siteName) == FieldView(b.siteName);
}

// The header takes the place of one record, with its texts laid over the record's bytes. Its flag
// word holds just the low four bits of the database number, without the 0x100 that RecordOut sets
// in the records after it.
FrqRecord BuildHeader(const ProgramTraits& t, const WebAddresses& web, const RunTime& rt) {
  FrqRecord h;
  h.sourceTag.set(t.sourceTag);
  h.createdTime.set(rt.now);
  PutText(h, kHeaderTitleOffset, kHeaderTitleMax, HeaderTitle(t, web));
  PutText(h, kHeaderNoteOffset, kHeaderNoteMax, HeaderNote(t, web, rt.date));
  h.flagWord.set(t.databaseNumber & 0xFu);
  return h;
}

bool IsProgramHeader(const ProgramTraits& t, const FrqRecord& r) {
  const std::string title = HeaderTitle(t, WebAddresses());
  const std::string fileWord = title.substr(0, title.find(' ') + 1);
  return r.frequencyHz.get() == 0 && r.recordId.get() == 0 && r.sourceTag.get() == t.sourceTag &&
         r.flagWord.get() == (t.databaseNumber & 0xFu) && HeaderTitleText(r).starts_with(fileWord);
}

bool SkippedAsRepeat(const ProgramTraits& t, const FrqTable& table, int i) {
  return LeftOutAsRepeat(t, table[i], i > 0 ? &table[i - 1] : nullptr);
}

std::vector<bool> RecordsWritten(const ProgramTraits& t, const FrqTable& table, int threads,
                                 ThreadStarter& starter) {
  std::vector<bool> written(table.Stored(), false);
  const size_t count = static_cast<size_t>(table.Count());
  // Each record against the one before it, in parts spread over the
  // threads: the records lie apart in memory, and the table itself is read
  // on this thread alone.
  std::vector<uint8_t> repeat(count, 0);
  if (LeavesOutRepeats(t) && count > 1) {
    const std::vector<const FrqRecord*> records = table.RecordsIn(0, table.Count());
    constexpr size_t kPart = 16384;
    RunTasks(
        (count + kPart - 1) / kPart, threads,
        [&](size_t part) {
          const size_t end = std::min(count, (part + 1) * kPart);
          for (size_t i = std::max<size_t>(part * kPart, 1); i < end; ++i)
            repeat[i] = LeftOutAsRepeat(t, *records[i], records[i - 1]) ? 1 : 0;
        },
        starter);
  }
  for (size_t i = 0; i < count; ++i)
    if (repeat[i] == 0) written[table.RecordNumber(static_cast<int>(i))] = true;
  return written;
}

namespace {
constexpr int kAheadRecords = 8192;  // handed on at a time, at least
}  // namespace

// Records going out to the file in table order, each as a stamped copy (and
// the Towerwise repeats left out), in batches; out.written counts those of
// the batches written.
class RecordOut {
 public:
  // The ids start with the low 16 bits of rt.now in their upper half and zeros below, from where
  // Add counts up.
  RecordOut(const ProgramTraits& t, const RunTime& rt, OutputFile& file, WriteOutcome& out)
      : t_(t), rt_(rt), file_(file), out_(out), batch_(kBatchRecords), id_(rt.now << 16) {}

  void Header(const WebAddresses& web) {
    ok_ = file_.Write(BuildHeader(t_, web, rt_).bytes(), FrqRecord::kSize, &out_.error);
  }
  /// The record at the next table index.
  void Add(const FrqRecord& r) {
    const bool repeat = LeftOutAsRepeat(t_, r, previous_);
    previous_ = &r;
    const int index = index_++;
    if (!ok_) return;
    if (repeat) {
      ++out_.skipped;
      return;
    }
    if (!HasPosition(r)) ++out_.withoutPosition;
    id_ += (index % 2 == 0) ? 2 : 3;  // parity of the table index, skipped ones included
    Stamp(r, id_, batch_[inBatch_++]);
    if (inBatch_ == kBatchRecords) Flush();
  }
  /// Add for each of records in turn, with the repeats sought and the
  /// stamped copies made on up to threads threads (the calling one among
  /// them); the file gets the same writes, all from the calling thread.
  /// The records are taken in rounds: while one round's copies are written
  /// the next round's are made beside it.
  void AddAll(const std::vector<const FrqRecord*>& records, int threads, ThreadStarter& starter) {
    constexpr size_t kRound = 8192;  // records stamped before they are written
    constexpr size_t kPart = 4096;   // a task's share
    const size_t count = records.size();
    std::vector<uint8_t> repeat(count, 0);
    if (t_.isRepeat != nullptr) {
      RunTasks((count + kPart - 1) / kPart, threads, [&](size_t part) {
        const size_t end = std::min(count, (part + 1) * kPart);
        for (size_t i = part * kPart; i < end; ++i) {
          const FrqRecord* before = i > 0 ? records[i - 1] : previous_;
          repeat[i] = before != nullptr && t_.isRepeat(*records[i], *before) ? 1 : 0;
        }
      }, starter);
    }
    // A round's records that stay in the file, with their ids (given by the
    // parity of the table index, the repeats counted).
    struct Round {
      size_t begin = 0, end = 0;
      std::vector<const FrqRecord*> kept;
      std::vector<uint32_t> ids;
    };
    uint32_t nextId = id_;
    int nextIndex = index_;
    auto prepare = [&](size_t b, Round& round) {
      round.begin = b;
      round.end = std::min(count, b + kRound);
      round.kept.clear();
      round.ids.clear();
      for (size_t i = b; i < round.end; ++i, ++nextIndex) {
        if (repeat[i] != 0) continue;
        nextId += (nextIndex % 2 == 0) ? 2 : 3;
        round.kept.push_back(records[i]);
        round.ids.push_back(nextId);
      }
    };
    // The copies of a round at buffer[first..], ahead of them the batch
    // begun before it.
    auto stamp = [&](const Round& round, std::vector<FrqRecord>& buffer, size_t first, int onThreads) {
      RunTasks((round.kept.size() + kPart - 1) / kPart, onThreads, [&](size_t part) {
        const size_t end = std::min(round.kept.size(), (part + 1) * kPart);
        for (size_t k = part * kPart; k < end; ++k) Stamp(*round.kept[k], round.ids[k], buffer[first + k]);
      }, starter);
    };
    if (count == 0) return;
    batch_.resize(kBatchRecords + kRound);
    std::vector<FrqRecord> nextBatch(kBatchRecords + kRound);
    Round round, next;
    prepare(0, round);
    stamp(round, batch_, inBatch_, threads);
    for (size_t b = 0; b < count && ok_; b += kRound) {
      const bool more = b + kRound < count;
      // What stays of this round's batches, unwritten, ahead of the next
      // round's copies (as long as the writes go well).
      const size_t left = (inBatch_ + round.kept.size()) % kBatchRecords;
      size_t at = 0;  // the first record of the batch being filled
      RunBeside(
          starter,
          [&] {
            // Counted and written as Add does, record by record.
            size_t k = 0;
            for (size_t i = round.begin; i < round.end; ++i) {
              previous_ = records[i];
              ++index_;
              if (!ok_) continue;
              if (repeat[i] != 0) {
                ++out_.skipped;
                continue;
              }
              if (!HasPosition(*records[i])) ++out_.withoutPosition;
              id_ = round.ids[k++];
              if (++inBatch_ == kBatchRecords) {
                FlushFrom(at);
                at += kBatchRecords;
              }
            }
          },
          [&] {
            if (!more) return;
            prepare(b + kRound, next);
            stamp(next, nextBatch, left, std::max(threads - 1, 1));
          });
      if (!ok_) break;
      if (more) {
        if (inBatch_ > 0) std::memcpy(nextBatch.data(), batch_.data() + at, inBatch_ * FrqRecord::kSize);
        std::swap(batch_, nextBatch);
        std::swap(round, next);
      } else if (inBatch_ > 0 && at > 0) {
        std::memmove(batch_.data(), batch_.data() + at, inBatch_ * FrqRecord::kSize);
      }
    }
  }
  void Flush() { FlushFrom(0); }
  bool ok() const { return ok_; }

 private:
  void Stamp(const FrqRecord& r, uint32_t id, FrqRecord& out) const {
    out = r;
    out.flagWord.set((r.flagWord.get() & ~0xFu) | (t_.databaseNumber & 0xFu) | 0x100u);
    out.createdTime.set(rt_.now);
    out.recordId.set(id);
    out.sourceTag.set(t_.sourceTag);
  }
  // Writes the batch of inBatch_ records at batch_[at].
  void FlushFrom(size_t at) {
    if (ok_ && inBatch_ > 0) ok_ = file_.Write(batch_.data() + at, inBatch_ * FrqRecord::kSize, &out_.error);
    if (ok_) out_.written += static_cast<int>(inBatch_);
    inBatch_ = 0;
  }
  const ProgramTraits& t_;
  const RunTime& rt_;
  OutputFile& file_;
  WriteOutcome& out_;
  std::vector<FrqRecord> batch_;
  size_t inBatch_ = 0;
  bool ok_ = true;
  uint32_t id_;
  int index_ = 0;
  const FrqRecord* previous_ = nullptr;
};

DatabaseWriter::DatabaseWriter(const ProgramTraits& t, const WebAddresses& web, const RunTime& rt,
                               const std::string& installDir, Env& env, ThreadStarter& threads)
    : t_(t), web_(web), rt_(rt), env_(env), threads_(threads), path_(MakePath(installDir, t.dbFilePattern)) {}

DatabaseWriter::~DatabaseWriter() { Drop(); }

CompareFn DatabaseWriter::Ordering() const {
  return t_.compareRecords;
}

void DatabaseWriter::WriteAhead(const FrqTable& table, uint32_t frequencyHz, int firstChanged) {
  if (dropped_) return;
  // A record that went in among those handed on moved them all.
  if (firstChanged < handed_) {
    Drop();
    return;
  }
  const int below = table.CountBelow(frequencyHz, Ordering());
  if (below < 0) {
    Drop();
    return;
  }
  if (below - handed_ < kAheadRecords) return;
  if (file_ == nullptr && !Start()) return;
  handedBelowHz_.push_back(frequencyHz);
  thread_->Add(table.RecordsIn(handed_, below));
  handed_ = below;
}

uint32_t DatabaseWriter::CopiedBelowHz() const {
  const size_t copied = handingsCopied_.load(std::memory_order_acquire);
  return copied == 0 ? 0 : handedBelowHz_[copied - 1];
}

bool DatabaseWriter::Start() {
  std::string err;
  file_ = env_.CreateReplacing(path_, &err);
  if (file_ == nullptr) {
    Drop();  // Finish tries again and says why
    return false;
  }
  out_ = std::make_unique<RecordOut>(t_, rt_, *file_, ahead_);
  out_->Header(web_);
  thread_ = std::make_unique<SerialThread<std::vector<const FrqRecord*>>>(
      [this](std::vector<const FrqRecord*>& records) {
        for (const FrqRecord* r : records) out_->Add(*r);
        handingsCopied_.fetch_add(1, std::memory_order_release);
      },
      threads_);
  return true;
}

// The order counts: the thread's function uses out_, and out_ writes to file_, so each goes before
// what it depends on.
void DatabaseWriter::Drop() {
  dropped_ = true;
  thread_.reset();  // waits for what was handed on
  out_.reset();
  file_.reset();    // an uncommitted file is removed
}

WriteOutcome DatabaseWriter::Finish(const FrqTable& table, std::unique_ptr<OutputFile>* finished, int threads) {
  // Put in place here, or handed on whole.
  auto done = [finished](std::unique_ptr<OutputFile>& file, WriteOutcome& out) {
    if (finished == nullptr) {
      out.ok = file->Commit(&out.error);
    } else {
      *finished = std::move(file);
      out.ok = true;
    }
  };
  if (!dropped_ && file_ != nullptr) {
    thread_->Add(table.RecordsIn(handed_, table.Count()));
    thread_->Finish();
    out_->Flush();
    WriteOutcome out = ahead_;
    out.path = path_;
    if (out_->ok()) done(file_, out);
    Drop();
    return out;
  }
  Drop();

  WriteOutcome out;
  out.path = path_;
  std::unique_ptr<OutputFile> file = env_.CreateReplacing(out.path, &out.error);
  if (!file) return out;
  RecordOut records(t_, rt_, *file, out);
  records.Header(web_);
  records.AddAll(table.RecordsIn(0, table.Count()), threads, threads_);
  records.Flush();
  if (!records.ok()) return out;
  done(file, out);
  return out;
}

}  // namespace zw
