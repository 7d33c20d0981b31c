#include "mwlist/frq_pool.h"

#include <cstdio>

#include "common/file_length.h"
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

int LoadFrqPool(const std::string& installDir, FrqPool& pool, RunView& view) {
  for (auto& cell : pool.cells) std::vector<FrqRecord>().swap(cell);
  int kept = 0;
  int base = 0;
  int shown = -1;  // the position last shown
  std::vector<FrqRecord> block(1024);  // read in blocks of records
  for (int n = 0; n < kPoolFileCount; ++n) {
    const std::string path = MakePath(installDir, PoolFilePattern(n));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) continue;
    // Whole records only; the first is the file's header.
    long long count = FileLengthOf(path) / static_cast<long long>(FrqRecord::kSize);
    if (count > 0 && std::fread(block.data(), FrqRecord::kSize, 1, f) == 1) {
      size_t inBlock = 0, next = 0;  // records read into block, and the next one to take
      for (long long j = 0; j <= count - 2; ++j) {
        if (next == inBlock) {
          const long long left = count - 1 - j;
          const size_t want = left < static_cast<long long>(block.size()) ? static_cast<size_t>(left) : block.size();
          inBlock = std::fread(block.data(), FrqRecord::kSize, want, f);
          next = 0;
          if (inBlock == 0) break;
        }
        const FrqRecord& r = block[next++];
        int cell = PoolCellOf(r.longitudeMin.get(), r.latitudeMin.get());
        if (cell < 0) continue;
        pool.cells[static_cast<size_t>(cell)].push_back(r);
        ++kept;
        const int position = base + static_cast<int>(static_cast<double>(kProgressPerFile) /
                                                     static_cast<double>(count - 1) * static_cast<double>(j));
        if (position != shown) view.SetProgress(shown = position);
      }
    }
    std::fclose(f);
    base += kProgressPerFile;
  }
  return kept;
}

}  // namespace zw
