// CityMap.bin (Towerwise): the city entries grouped into 72 cells of 30 by 30
// degrees, cell k = longitude band * 6 + latitude band.
//
//   off   0  72 x int32  file offset of the first entry of cell k
//   off 288  72 x int32  number of entries of cell k
//   then the cells' 56-byte CityEntry records at their offsets
//
// A short header reads as zero. A cell keeps the whole entries that the file
// really holds at its offset: a negative count counts as 0, an offset outside
// the file gives an empty cell, and a count beyond the end of the file is cut
// to what is there, so no header value makes the loader allocate or read
// more than the file holds.
#include <cstring>

#include "common/path.h"
#include "refdata/binary_file.h"
#include "refdata/geo.h"

namespace zw {

namespace {
constexpr size_t kOffsetTable = 0;
constexpr size_t kCountTable = 4 * kGridCells;
}  // namespace

bool LoadCityMap(Env& env, const std::string& installDir, CityMap& map, std::string* err) {
  for (auto& cell : map.cells) cell.clear();
  std::vector<uint8_t> file;
  const bool ok = ReadBinaryFile(env, MakePath(installDir, "\\CHARTDATA\\CityMap.bin"), &file, err);
  if (file.empty()) return ok;

  for (size_t k = 0; k < static_cast<size_t>(kGridCells); ++k) {
    const int32_t offset = ReadI32Or0(file, kOffsetTable + 4 * k);
    const int32_t count = ReadI32Or0(file, kCountTable + 4 * k);
    if (count <= 0 || offset < 0 || static_cast<size_t>(offset) >= file.size()) continue;
    const size_t available = (file.size() - static_cast<size_t>(offset)) / sizeof(CityEntry);
    size_t n = static_cast<size_t>(count);
    if (n > available) n = available;
    auto& cell = map.cells[k];
    cell.assign(n, CityEntry{});
    if (n > 0) std::memcpy(cell.data(), file.data() + offset, n * sizeof(CityEntry));
  }
  return ok;
}

}  // namespace zw
