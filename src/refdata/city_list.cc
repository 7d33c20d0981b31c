// CityList.bin (Skedwise): the whole file is a run of 56-byte city entries
// sorted by CompareCity's order (upper-cased name without a leading ' or `,
// then country number); a trailing partial entry is ignored.
//
//   off  4 i16 longitude | 6 i16 latitude (north negative) | 12 c36 name
//   off 48 u32 region word (bits 24-27) | 52 u32 country word (bits 16-25
//   country number, bits 26-27 exclusion flags)
#include <cstring>
#include <string>
#include <string_view>

#include "common/path.h"
#include "common/strings.h"
#include "refdata/binary_file.h"
#include "refdata/geo.h"

namespace zw {

namespace {

// Search key of a name: without a leading ' or backtick; upper-cased as it
// is compared.
std::string_view CityKey(std::string_view name) {
  if (!name.empty() && (name[0] == '\'' || name[0] == '`')) name.remove_prefix(1);
  return name;
}

}  // namespace

void LoadCityList(const std::string& installDir, CityList& list) {
  std::vector<uint8_t> file = ReadBinaryFile(MakePath(installDir, "\\Data\\CityList.bin"));
  const size_t count = file.size() / sizeof(CityEntry);
  list.assign(count, CityEntry{});
  if (count > 0) std::memcpy(list.data(), file.data(), count * sizeof(CityEntry));
}

int CompareCity(const FrqRecord& r, const CityEntry& city) {
  const std::string_view recordKey = CityKey(FieldView(r.siteName));
  std::string_view cityKey = CityKey(FieldView(city.name));
  // A city whose name begins with the site name compares equal in name.
  if (cityKey.size() > recordKey.size()) cityKey = cityKey.substr(0, recordKey.size());
  for (size_t i = 0; i < cityKey.size(); ++i) {
    // Upper-cased bytes, compared as unsigned values.
    const auto a = static_cast<unsigned char>(AsciiUpper(recordKey[i]));
    const auto b = static_cast<unsigned char>(AsciiUpper(cityKey[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  if (cityKey.size() < recordKey.size()) return 1;
  const uint32_t mine = r.countryNumber();
  const uint32_t theirs = city.countryNumber();
  if (mine != theirs) return mine < theirs ? -1 : 1;
  return 0;
}

int FindCity(const CityList& list, const FrqRecord& r) {
  const int n = static_cast<int>(list.size());
  if (n == 0) return -1;

  int candidate = -1;
  const int last = CompareCity(r, list[n - 1]);
  if (last == 0) {
    candidate = n - 1;
  } else if (last > 0) {
    return -1;
  } else {
    // Halving between lo and hi; it gives up when the pair stops moving or
    // closes, so the entry at hi is compared only as the last one was.
    int lo = 0, hi = n - 1;
    if (hi == 0) return -1;
    int prevLo = -1, prevHi = -1;
    for (;;) {
      const int mid = (lo + hi) / 2;
      if (lo == prevLo && hi == prevHi) return -1;
      prevLo = lo;
      prevHi = hi;
      const int c = CompareCity(r, list[mid]);
      if (c == 0) {
        candidate = mid;
        break;
      }
      if (c < 0) {
        hi = mid;
      } else {
        lo = mid;
      }
      if (lo == hi) return -1;
    }
  }
  // Only the candidate is looked at: a flagged one means no city.
  if (list[candidate].excluded()) return -1;
  return candidate;
}

void ApplyCityLocation(const CityList& list, FrqRecord& r) {
  const int pos = FindCity(list, r);
  if (pos < 0) return;
  const CityEntry& city = list[pos];
  r.longitudeMin.set(city.longitude.get());
  r.latitudeMin.set(city.latitude.get());
  r.setRegion(city.region());
}

}  // namespace zw
