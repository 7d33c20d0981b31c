// Builders of the binary geography files for the tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/strings.h"
#include "refdata/geo.h"

namespace zw::testing {

/// Grid cell of a position in the city map and the pool: longitude band * 6
/// + latitude band, 30 degrees each.
inline int CellIndex(int x, int y) { return (x + 10800) / 1800 * 6 + (y + 5400) / 1800; }

/// ApplyCityLocation with the list's keys made for this one call.
inline void ApplyCityLocation(const CityList& list, FrqRecord& r) {
  zw::ApplyCityLocation(list, CityKeys(list), r);
}

inline CityEntry MakeCity(const char* name, int16_t lon, int16_t lat, uint32_t country,
                          uint32_t region = 0, uint32_t flags = 0) {
  CityEntry c{};
  std::memset(&c, 0, sizeof(c));
  CopyField(c.name, name);
  c.longitude.set(lon);
  c.latitude.set(lat);
  // Bits not read are set to show that the readers mask them off.
  c.regionWord.set((region & 0xF) << 24 | 0xF0FFFFFFu);
  c.countryWord.set((country & 0x3FF) << 16 | (flags & 0x3) << 26 | 0xF000FFFFu);
  return c;
}

inline std::string CityBytes(const std::vector<CityEntry>& cities) {
  std::string s;
  for (const CityEntry& c : cities) s.append(reinterpret_cast<const char*>(&c), sizeof(c));
  return s;
}

inline void PutI32(std::string& s, size_t offset, int32_t v) {
  if (s.size() < offset + 4) s.resize(offset + 4, '\0');
  for (int i = 0; i < 4; ++i) s[offset + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
}

using Outline = std::vector<std::pair<int32_t, int32_t>>;

/// One 1120-byte region block with the given polygons and outline index.
inline std::string RegionBlock(int32_t index, const std::vector<Outline>& polygons) {
  std::string b(1120, '\0');
  PutI32(b, 76, index);
  for (size_t j = 0; j < polygons.size() && j < 4; ++j) {
    PutI32(b, 80 + 4 * j, static_cast<int32_t>(polygons[j].size()));
    for (size_t i = 0; i < polygons[j].size() && i < 32; ++i) {
      PutI32(b, 96 + 128 * j + 4 * i, polygons[j][i].first);
      PutI32(b, 608 + 128 * j + 4 * i, polygons[j][i].second);
    }
  }
  return b;
}

/// CityMap.bin: the 72 cell offsets, the 72 counts, then each cell's
/// entries in cell order.
inline std::string CityMapBytes(const std::vector<CityEntry>& cities) {
  std::vector<std::vector<CityEntry>> cells(kGridCells);
  for (const CityEntry& c : cities)
    cells[static_cast<size_t>(CellIndex(c.longitude.get(), c.latitude.get()))].push_back(c);
  std::string table, body;
  int32_t at = 8 * kGridCells;
  for (size_t k = 0; k < cells.size(); ++k) {
    PutI32(table, 4 * k, at);
    PutI32(table, 4 * (kGridCells + k), static_cast<int32_t>(cells[k].size()));
    body += CityBytes(cells[k]);
    at += static_cast<int32_t>(sizeof(CityEntry) * cells[k].size());
  }
  return table + body;
}

}  // namespace zw::testing
