#include "mwlist/frq_pool.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "common/path.h"
#include "threads/parallel_tasks.h"

namespace zw {

namespace {

constexpr int kProgressPerFile = 5;
constexpr size_t kBlockRecords = 1024;  // records asked for in one read

std::string PoolFilePattern(int n) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string p = "\\Data\\FrqData";
  p += kHex[(n >> 4) & 0xF];
  p += kHex[n & 0xF];
  p += ".dat";
  return p;
}

PoolEntry EntryOf(const FrqRecord& r, uint16_t source, uint32_t index) {
  return {r.frequencyHz.get(), r.longitudeMin.get(), r.latitudeMin.get(), r.countryNumber(), source, index};
}

}  // namespace

int PoolCellOf(int x, int y) {
  if (x == 0 || y == 0) return -1;
  // Truncating division, as for the city grid.
  int lonBand = (x + 10800) / 1800;
  int latBand = (y + 5400) / 1800;
  if (lonBand < 0 || lonBand > 11 || latBand < 0 || latBand > 5) return -1;
  return lonBand * 6 + latBand;
}

FrqRecord FrqPool::Record(const PoolEntry& e) const {
  if (e.source == kHeldRecord) return held[e.index];
  const File& f = files[e.source];
  FrqRecord r;
  size_t done = 0;
  // The record after the header record and the e.index before it.
  const uint64_t offset = (static_cast<uint64_t>(e.index) + 1) * FrqRecord::kSize;
  while (done < FrqRecord::kSize) {
    std::string err;
    const long long got = f.in->ReadAt(offset + done, r.bytes() + done, FrqRecord::kSize - done, &err);
    if (got < 0) throw std::runtime_error(err);
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  // A pool file that the host changed while the run read it.
  if (done < FrqRecord::kSize || !(EntryOf(r, e.source, e.index) == e))
    throw std::runtime_error("the pool file " + f.path + " changed while it was read");
  return r;
}

void FrqPool::Add(int k, const FrqRecord& r) {
  cells[static_cast<size_t>(k)].push_back(EntryOf(r, kHeldRecord, static_cast<uint32_t>(held.size())));
  held.push_back(r);
}

void FrqPool::Clear() {
  for (auto& cell : cells) std::vector<PoolEntry>().swap(cell);
  std::vector<File>().swap(files);
  std::vector<FrqRecord>().swap(held);
}

PoolLoad LoadFrqPool(Env& env, const std::string& installDir, FrqPool& pool, RunView& view, int threads,
                     ThreadStarter& starter) {
  pool.Clear();
  PoolLoad load;
  // The files are read at the same time, each on a task of its own, which
  // keeps of each record its cell and its entry; what each gave (its errors
  // too) is then taken in file order here, with the progress shown as a
  // reading in file order shows it.
  struct FileRead {
    std::string path;
    long long count = 0;  // whole records, the header included
    std::unique_ptr<InputFile> in;
    std::string openError;
    std::vector<int8_t> cells;       // of every record read, -1: not kept
    std::vector<PoolEntry> entries;  // of the records kept, in order
    std::vector<std::string> errors;  // read errors, in order
  };
  std::vector<FileRead> files;
  for (int n = 0; n < kPoolFileCount; ++n) {
    FileRead f;
    f.path = MakePath(installDir, PoolFilePattern(n));
    if (!env.Stat(f.path).exists) continue;
    files.push_back(std::move(f));
  }
  RunTasks(files.size(), threads, [&](size_t k) {
    FileRead& f = files[k];
    std::unique_ptr<InputFile> in = env.OpenInput(f.path, &f.openError);
    f.count = static_cast<long long>(env.Stat(f.path).size / FrqRecord::kSize);
    unsigned char header[FrqRecord::kSize];
    if (in != nullptr && f.count > 0 && ReadUpTo(*in, header, FrqRecord::kSize, &f.openError) < 0) in.reset();
    if (in == nullptr) return;
    // The source number is the file's place among those opened: set below.
    const uint16_t source = 0;
    std::unique_ptr<unsigned char[]> block(new unsigned char[kBlockRecords * FrqRecord::kSize]);
    // Blocks as the reads give them: a short read leaves its whole records
    // and is followed by one more read, which ends the file.
    for (long long j = 0; j <= f.count - 2;) {
      const long long left = f.count - 1 - j;
      const size_t want = left < static_cast<long long>(kBlockRecords) ? static_cast<size_t>(left) : kBlockRecords;
      std::string err;
      const long long got = ReadUpTo(*in, block.get(), want * FrqRecord::kSize, &err);
      if (got < 0) f.errors.push_back(err);
      const size_t records = got > 0 ? static_cast<size_t>(got) / FrqRecord::kSize : 0;
      if (records == 0) break;
      for (size_t i = 0; i < records; ++i, ++j) {
        const FrqRecord& r =
            *static_cast<const FrqRecord*>(static_cast<const void*>(block.get() + i * FrqRecord::kSize));
        const int cell = PoolCellOf(r.longitudeMin.get(), r.latitudeMin.get());
        f.cells.push_back(static_cast<int8_t>(cell));
        if (cell >= 0) f.entries.push_back(EntryOf(r, source, static_cast<uint32_t>(j)));
      }
    }
    f.in = std::move(in);
  }, starter);

  std::array<size_t, kGridCells> perCell{};
  for (const FileRead& f : files)
    for (int8_t cell : f.cells)
      if (cell >= 0) ++perCell[static_cast<size_t>(cell)];
  for (size_t k = 0; k < kGridCells; ++k) pool.cells[k].reserve(perCell[k]);
  int base = 0;
  int shown = -1;  // the position last shown
  for (FileRead& f : files) {
    if (f.in == nullptr) {
      load.errors.push_back(f.openError);
      continue;
    }
    ++load.filesRead;
    const uint16_t source = static_cast<uint16_t>(pool.files.size());
    pool.files.push_back({f.path, std::move(f.in)});
    size_t kept = 0;
    for (size_t j = 0; j < f.cells.size(); ++j) {
      const int cell = f.cells[j];
      if (cell < 0) continue;
      PoolEntry e = f.entries[kept++];
      e.source = source;
      pool.cells[static_cast<size_t>(cell)].push_back(e);
      const int position = base + static_cast<int>(static_cast<double>(kProgressPerFile) /
                                                   static_cast<double>(f.count - 1) * static_cast<double>(j));
      if (position != shown) view.SetProgress(shown = position);
    }
    load.recordsKept += static_cast<int>(kept);
    load.errors.insert(load.errors.end(), f.errors.begin(), f.errors.end());
    base += kProgressPerFile;
  }
  return load;
}

}  // namespace zw
