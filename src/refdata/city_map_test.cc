#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "refdata/geo.h"
#include "refdata/geo_test_util.h"
#include "testing/fault_env.h"
#include "testing/mem_env.h"

namespace zw {
namespace {

using testing::CityBytes;
using testing::MakeCity;
using testing::PutI32;

// Two tables of 72 four-byte values: 2 * 72 * 4 = 576. The first entry can follow directly.
constexpr size_t kHeader = 576;

std::string Header() { return std::string(kHeader, '\0'); }
// For cell 37 the offset goes to byte 148 and the count to byte 436.
void SetCell(std::string& file, int k, int32_t offset, int32_t count) {
  PutI32(file, 4 * k, offset);
  PutI32(file, 288 + 4 * k, count);
}

CityMap LoadFrom(const std::string& bytes) {
  testing::MemEnv env;
  env.WriteFile(env.Sub("CHARTDATA/CityMap.bin"), bytes);
  CityMap map;
  map.cells[5].push_back(MakeCity("stale", 0, 0, 0));  // the load empties every cell
  LoadCityMap(env, env.root(), map);
  return map;
}

TEST(CellIndex, Bands) {
  EXPECT_EQ(testing::CellIndex(-10800, -5400), 0);
  EXPECT_EQ(testing::CellIndex(803, -3151), 6 * 6 + 1);  // Berlin: 0..30 E, 60..30 N
  EXPECT_EQ(testing::CellIndex(10799, 5399), 71);
  EXPECT_EQ(testing::CellIndex(-1, 0), 5 * 6 + 3);
}

TEST(LoadCityMap, ReadsCellsAtTheirOffsets) {
  std::vector<CityEntry> a = {MakeCity("Berlin", 803, -3151, 276, 6),
                              MakeCity("Nauen", 772, -3164, 276, 6)};
  std::vector<CityEntry> b = {MakeCity("Tokyo", 8381, -2141, 392, 2)};
  std::string file = Header();
  // Cell 37's entries after cell 58's, to show that offsets and not the
  // cell order place them.
  SetCell(file, 58, static_cast<int32_t>(kHeader), 1);
  SetCell(file, 37, static_cast<int32_t>(kHeader + 56), 2);
  SetCell(file, 10, static_cast<int32_t>(kHeader), 0);  // count 0: empty whatever the offset
  // The order must match the offsets above: Tokyo at 576, Berlin and Nauen from 632.
  file += CityBytes(b) + CityBytes(a);

  CityMap map = LoadFrom(file);
  ASSERT_EQ(map.cells[37].size(), 2u);
  EXPECT_STREQ(map.cells[37][0].name, "Berlin");
  EXPECT_STREQ(map.cells[37][1].name, "Nauen");
  EXPECT_EQ(map.cells[37][1].longitude.get(), 772);
  EXPECT_EQ(map.cells[37][1].latitude.get(), -3164);
  ASSERT_EQ(map.cells[58].size(), 1u);
  EXPECT_STREQ(map.cells[58][0].name, "Tokyo");
  // The total shows that no other cell received an entry.
  size_t total = 0;
  for (const auto& cell : map.cells) total += cell.size();
  EXPECT_EQ(total, 3u);
}

TEST(LoadCityMap, MalformedFilesReadOnlyWhatIsThere) {
  const std::string one = CityBytes({MakeCity("Berlin", 803, -3151, 276, 6)});
  {
    SCOPED_TRACE("count beyond the file: whole entries only, nothing made up");
    std::string file = Header();
    SetCell(file, 1, static_cast<int32_t>(kHeader), 3);
    // 86 bytes follow the header, and 86 / 56 = 1 whole entry, so the count of 3 is cut to 1.
    file += one + one.substr(0, 30);
    CityMap map = LoadFrom(file);
    ASSERT_EQ(map.cells[1].size(), 1u);
    EXPECT_STREQ(map.cells[1][0].name, "Berlin");
  }
  {
    SCOPED_TRACE("huge count in a small file");
    std::string file = Header();
    SetCell(file, 2, static_cast<int32_t>(kHeader), 0x7FFFFFFF);
    SetCell(file, 3, 0, 0x7FFFFFFF);  // the header itself read as entries
    file += one;
    CityMap map = LoadFrom(file);
    EXPECT_EQ(map.cells[2].size(), 1u);
    // Offset 0 is accepted, so 632 / 56 = 11 entries are taken from the start of the file.
    EXPECT_EQ(map.cells[3].size(), (kHeader + 56) / 56);
  }
  {
    SCOPED_TRACE("negative count, offsets outside the file");
    std::string file = Header();
    SetCell(file, 4, static_cast<int32_t>(kHeader), -1);
    SetCell(file, 5, -56, 1);
    SetCell(file, 6, static_cast<int32_t>(kHeader + 56), 1);  // exactly at the end
    // Rejected before the offset is subtracted from the file size, which would otherwise wrap
    // around.
    SetCell(file, 7, 0x7FFFFFF0, 1);
    // Offset 577 passes the range check, but 55 / 56 = 0 entries remain.
    SetCell(file, 8, static_cast<int32_t>(kHeader + 1), 1);   // 55 bytes left: no entry
    file += one;
    CityMap map = LoadFrom(file);
    for (const auto& cell : map.cells) EXPECT_TRUE(cell.empty());
  }
  {
    SCOPED_TRACE("short header: missing values read as zero");
    // 300 bytes hold the whole offset table and the counts of cells 0 to 2 only.
    std::string file = Header().substr(0, 300);
    SetCell(file, 0, 0, 0);
    PutI32(file, 288, 9);  // count of cell 0 is in the file; its offset 0
    CityMap map = LoadFrom(file);
    // The count of 9 is cut to the 5 whole entries in 300 bytes.
    EXPECT_EQ(map.cells[0].size(), 300u / 56);
    for (int k = 1; k < kGridCells; ++k) EXPECT_TRUE(map.cells[k].empty()) << k;
  }
  {
    SCOPED_TRACE("empty file");
    CityMap map = LoadFrom("");
    for (const auto& cell : map.cells) EXPECT_TRUE(cell.empty());
  }
}

// A read that fails, at the header or at any cell, gives no cell at all and
// says which file.
TEST(LoadCityMap, AFailedReadGivesNoCell) {
  std::string file = Header();
  SetCell(file, 3, static_cast<int32_t>(kHeader), 1);
  SetCell(file, 9, static_cast<int32_t>(kHeader + 56), 2);
  file += CityBytes({MakeCity("Berlin", 803, -3151, 276, 6), MakeCity("Nauen", 772, -3164, 276, 6),
                     MakeCity("Tokyo", 8381, -2141, 392, 2)});
  for (int failAt : {1, 2, 3}) {
    SCOPED_TRACE(failAt);
    testing::MemEnv env;
    env.WriteFile(env.Sub("CHARTDATA/CityMap.bin"), file);
    testing::FaultEnv faulty(env);
    faulty.FailNth(failAt, testing::Op::kRead);
    CityMap map;
    std::string err;
    EXPECT_FALSE(LoadCityMap(faulty, env.root(), map, &err));
    EXPECT_NE(err.find(env.Sub("CHARTDATA/CityMap.bin")), std::string::npos) << err;
    for (const auto& cell : map.cells) EXPECT_TRUE(cell.empty());
  }
}

TEST(LoadCityMap, MissingFileEmptiesEveryCell) {
  testing::MemEnv env;
  CityMap map;
  map.cells[0].push_back(MakeCity("stale", 0, 0, 0));
  // Called directly because the helper would create the file.
  LoadCityMap(env, env.root(), map);
  for (const auto& cell : map.cells) EXPECT_TRUE(cell.empty());
}

}  // namespace
}  // namespace zw
