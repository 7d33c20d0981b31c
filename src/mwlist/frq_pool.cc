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
  for (int n = 0; n < kPoolFileCount; ++n) {
    const std::string path = MakePath(installDir, PoolFilePattern(n));
    if (!env.Stat(path).exists) continue;
    std::string bytes, err;
    if (!ReadWholeFile(env, path, &bytes, &err)) {
      load.errors.push_back(err);
      continue;
    }
    ++load.filesRead;
    // Whole records only; the first is the file's header.
    const long long count = static_cast<long long>(bytes.size() / FrqRecord::kSize);
    FrqRecord r;
    for (long long j = 0; j <= count - 2; ++j) {
      std::memcpy(r.bytes(), bytes.data() + (j + 1) * FrqRecord::kSize, FrqRecord::kSize);
      int cell = PoolCellOf(r.longitudeMin.get(), r.latitudeMin.get());
      if (cell < 0) continue;
      pool.cells[static_cast<size_t>(cell)].push_back(r);
      ++load.recordsKept;
      view.SetProgress(base + static_cast<int>(static_cast<double>(kProgressPerFile) / static_cast<double>(count - 1) * static_cast<double>(j)));
    }
    base += kProgressPerFile;
  }
  return load;
}

}  // namespace zw
