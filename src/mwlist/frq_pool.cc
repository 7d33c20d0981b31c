#include "mwlist/frq_pool.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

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

// Records as read, a block per read, with the cell of each (-1: not kept).
// The blocks are raw bytes, so that reading into them writes every byte once.
struct ReadBlock {
  std::unique_ptr<unsigned char[]> bytes;
  size_t records = 0;
  int8_t cells[kBlockRecords];
  const FrqRecord& at(size_t i) const {
    return *static_cast<const FrqRecord*>(static_cast<const void*>(bytes.get() + i * FrqRecord::kSize));
  }
};

// The cells split into `groups` sets of about the same number of records:
// the largest cell first, each to the set with the fewest records so far.
std::vector<std::vector<size_t>> GroupCells(const std::array<size_t, kGridCells>& perCell, size_t groups) {
  std::array<size_t, kGridCells> bySize;
  for (size_t k = 0; k < kGridCells; ++k) bySize[k] = k;
  std::stable_sort(bySize.begin(), bySize.end(), [&](size_t a, size_t b) { return perCell[a] > perCell[b]; });
  std::vector<std::vector<size_t>> sets(groups);
  std::vector<size_t> load(groups, 0);
  for (size_t k : bySize) {
    if (perCell[k] == 0) break;
    const size_t g = static_cast<size_t>(std::min_element(load.begin(), load.end()) - load.begin());
    sets[g].push_back(k);
    load[g] += perCell[k];
  }
  return sets;
}

// Places the records of the blocks, in block order, into the cells; each set
// of cells is filled by one task, so every cell gets its records in the order
// read whatever the thread count. A block is freed by the last task to pass
// it, so that the cells take its place in memory as they fill.
void PlaceRecords(std::vector<ReadBlock>& blocks, const std::array<size_t, kGridCells>& perCell, int threads,
                  ThreadStarter& starter, FrqPool& pool) {
  const std::vector<std::vector<size_t>> sets =
      GroupCells(perCell, static_cast<size_t>(std::max(threads, 1)));
  size_t busy = 0;  // sets with records
  while (busy < sets.size() && !sets[busy].empty()) ++busy;
  std::vector<std::atomic<size_t>> passing(blocks.size());
  for (auto& p : passing) p.store(busy, std::memory_order_relaxed);
  RunTasks(busy, threads, [&](size_t g) {
    std::array<bool, kGridCells> mine{};
    for (size_t k : sets[g]) {
      mine[k] = true;
      pool.cells[k].reserve(perCell[k]);
    }
    for (size_t b = 0; b < blocks.size(); ++b) {
      ReadBlock& block = blocks[b];
      for (size_t i = 0; i < block.records; ++i) {
        const int cell = block.cells[i];
        if (cell >= 0 && mine[static_cast<size_t>(cell)]) pool.cells[static_cast<size_t>(cell)].push_back(block.at(i));
      }
      if (passing[b].fetch_sub(1, std::memory_order_acq_rel) == 1) block.bytes.reset();
    }
  }, starter);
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

PoolLoad LoadFrqPool(Env& env, const std::string& installDir, FrqPool& pool, RunView& view, int threads,
                     ThreadStarter& starter) {
  for (auto& cell : pool.cells) std::vector<FrqRecord>().swap(cell);
  PoolLoad load;
  // Every file is read (on this thread, as the env and the view want) before
  // a record is placed, so that each cell is allocated once at its final size.
  // The files are read at the same time, each on a task of its own; what
  // each gave (its records in blocks as the reads gave them, its errors) is
  // then taken in file order here, with the progress shown as a reading in
  // file order shows it. Every file is read before a record is placed, so
  // that each cell is allocated once at its final size.
  struct FileRead {
    std::string path;
    long long count = 0;  // whole records, the header included
    bool opened = false;
    std::string openError;
    std::vector<ReadBlock> blocks;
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
    f.opened = true;
    // Blocks as the reads give them: a short read leaves its whole records
    // and is followed by one more read, which ends the file.
    for (long long j = 0; j <= f.count - 2;) {
      const long long left = f.count - 1 - j;
      const size_t want = left < static_cast<long long>(kBlockRecords) ? static_cast<size_t>(left) : kBlockRecords;
      ReadBlock block;
      block.bytes.reset(new unsigned char[want * FrqRecord::kSize]);
      std::string err;
      const long long got = ReadUpTo(*in, block.bytes.get(), want * FrqRecord::kSize, &err);
      if (got < 0) f.errors.push_back(err);
      block.records = got > 0 ? static_cast<size_t>(got) / FrqRecord::kSize : 0;
      if (block.records == 0) break;
      for (size_t i = 0; i < block.records; ++i, ++j) {
        const FrqRecord& r = block.at(i);
        block.cells[i] = static_cast<int8_t>(PoolCellOf(r.longitudeMin.get(), r.latitudeMin.get()));
      }
      f.blocks.push_back(std::move(block));
    }
  }, starter);

  std::vector<ReadBlock> blocks;
  std::array<size_t, kGridCells> perCell{};
  int base = 0;
  int shown = -1;  // the position last shown
  for (FileRead& f : files) {
    if (!f.opened) {
      load.errors.push_back(f.openError);
      continue;
    }
    ++load.filesRead;
    long long j = 0;
    for (ReadBlock& block : f.blocks) {
      for (size_t i = 0; i < block.records; ++i, ++j) {
        const int cell = block.cells[i];
        if (cell < 0) continue;
        ++perCell[static_cast<size_t>(cell)];
        const int position = base + static_cast<int>(static_cast<double>(kProgressPerFile) /
                                                     static_cast<double>(f.count - 1) * static_cast<double>(j));
        if (position != shown) view.SetProgress(shown = position);
      }
      blocks.push_back(std::move(block));
    }
    load.errors.insert(load.errors.end(), f.errors.begin(), f.errors.end());
    base += kProgressPerFile;
  }

  PlaceRecords(blocks, perCell, threads, starter, pool);
  for (size_t k = 0; k < kGridCells; ++k) load.recordsKept += static_cast<int>(perCell[k]);
  return load;
}

}  // namespace zw
