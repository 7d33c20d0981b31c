#include "mwlist/frq_pool.h"

#include <cstring>

#include "common/path.h"

namespace zw {

namespace {

constexpr int kProgressPerFile = 5;

std::string PoolFilePattern(int n) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string p = "\\Data\\FrqData";
  p += kHex[(n >> 4) & 0xF];
  p += kHex[n & 0xF];
  p += ".dat";
  return p;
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

PoolLoad LoadFrqPool(Env& env, const std::string& installDir, FrqPool& pool, RunView& view) {
  for (auto& cell : pool.cells) std::vector<FrqRecord>().swap(cell);
  PoolLoad load;
  int base = 0;
  int shown = -1;  // the position last shown
  std::vector<FrqRecord> block(1024);  // read in blocks of records
  for (int n = 0; n < kPoolFileCount; ++n) {
    const std::string path = MakePath(installDir, PoolFilePattern(n));
    if (!env.Stat(path).exists) continue;
    std::string err;
    std::unique_ptr<InputFile> in = env.OpenInput(path, &err);
    // Whole records only; the first is the file's header.
    const long long count = static_cast<long long>(env.Stat(path).size / FrqRecord::kSize);
    if (in != nullptr && count > 0 && ReadUpTo(*in, block.data(), FrqRecord::kSize, &err) < 0) in.reset();
    if (in == nullptr) {
      load.errors.push_back(err);
      continue;
    }
    ++load.filesRead;
    size_t inBlock = 0, next = 0;  // records read into block, and the next one to take
    for (long long j = 0; j <= count - 2; ++j) {
      if (next == inBlock) {
        const long long left = count - 1 - j;
        const size_t want = left < static_cast<long long>(block.size()) ? static_cast<size_t>(left) : block.size();
        const long long got = ReadUpTo(*in, block.data(), want * FrqRecord::kSize, &err);
        if (got < 0) load.errors.push_back(err);
        inBlock = got > 0 ? static_cast<size_t>(got) / FrqRecord::kSize : 0;
        next = 0;
        if (inBlock == 0) break;
      }
      const FrqRecord& r = block[next++];
      int cell = PoolCellOf(r.longitudeMin.get(), r.latitudeMin.get());
      if (cell < 0) continue;
      pool.cells[static_cast<size_t>(cell)].push_back(r);
      ++load.recordsKept;
      const int position = base + static_cast<int>(static_cast<double>(kProgressPerFile) /
                                                   static_cast<double>(count - 1) * static_cast<double>(j));
      if (position != shown) view.SetProgress(shown = position);
    }
    base += kProgressPerFile;
  }
  return load;
}

}  // namespace zw
