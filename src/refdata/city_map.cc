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
#include <algorithm>
#include <memory>
#include <vector>

#include "common/path.h"
#include "refdata/binary_file.h"
#include "refdata/geo.h"

namespace zw {

namespace {
constexpr size_t kOffsetTable = 0;
constexpr size_t kCountTable = 4 * kGridCells;
constexpr size_t kHeaderBytes = 8 * kGridCells;

// Up to n bytes at offset, fewer only at the end of the file; -1 on error.
long long ReadAtUpTo(InputFile& in, uint64_t offset, void* buffer, size_t n, std::string* err) {
  size_t done = 0;
  while (done < n) {
    const long long got = in.ReadAt(offset + done, static_cast<char*>(buffer) + done, n - done, err);
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<long long>(done);
}

}  // namespace

bool LoadCityMap(Env& env, const std::string& installDir, CityMap& map, std::string* err) {
  for (auto& cell : map.cells) cell.clear();
  const std::string path = MakePath(installDir, "\\CHARTDATA\\CityMap.bin");
  std::string why;
  // A file that cannot be read whole gives no cell.
  auto fail = [&] {
    for (auto& cell : map.cells) cell.clear();
    if (err != nullptr) *err = why;
    return false;
  };
  std::unique_ptr<InputFile> in = env.OpenInput(path, &why);
  if (in == nullptr) return fail();
  const size_t size = static_cast<size_t>(env.Stat(path).size);

  // The header as far as the file holds it; each cell read straight into
  // its entries.
  std::vector<uint8_t> header(std::min(size, kHeaderBytes));
  const long long headerGot = ReadAtUpTo(*in, 0, header.data(), header.size(), &why);
  if (headerGot < 0) return fail();
  header.resize(static_cast<size_t>(headerGot));
  for (size_t k = 0; k < static_cast<size_t>(kGridCells); ++k) {
    const int32_t offset = ReadI32Or0(header, kOffsetTable + 4 * k);
    const int32_t count = ReadI32Or0(header, kCountTable + 4 * k);
    if (count <= 0 || offset < 0 || static_cast<size_t>(offset) >= size) continue;
    const size_t available = (size - static_cast<size_t>(offset)) / sizeof(CityEntry);
    size_t n = static_cast<size_t>(count);
    if (n > available) n = available;
    auto& cell = map.cells[k];
    cell.resize(n);
    const long long got = ReadAtUpTo(*in, static_cast<uint64_t>(offset), cell.data(), n * sizeof(CityEntry), &why);
    if (got < 0) return fail();
    cell.resize(static_cast<size_t>(got) / sizeof(CityEntry));  // a file cut short since
  }
  return true;
}

}  // namespace zw
