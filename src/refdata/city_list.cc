// CityList.bin (Skedwise): the whole file is a run of 56-byte city entries
// sorted by CompareCity's order (upper-cased name without a leading ' or `,
// then country number); a trailing partial entry is ignored.
//
//   off  4 i16 longitude | 6 i16 latitude (north negative) | 12 c36 name
//   off 48 u32 region word (bits 24-27) | 52 u32 country word (bits 16-25
//   country number, bits 26-27 exclusion flags)
#include <algorithm>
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

bool LoadCityList(Env& env, const std::string& installDir, CityList& list, std::string* err) {
  return ReadEntries(env, MakePath(installDir, "\\Data\\CityList.bin"), &list, err);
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

namespace {

// The halving of FindCity over n entries, with compareAt(i, node) the order
// of the record against entry i. node numbers the (lo, hi) pairs of the
// halving breadth first: 0 for the first, 2k + 1 and 2k + 2 for the pairs
// after pair k (hi moved, lo moved); kNoNode for the comparison with the last
// entry.
constexpr size_t kNoNode = ~size_t{0};

template <typename CompareAt>
int HalveForCity(const CityList& list, CompareAt&& compareAt) {
  const int n = static_cast<int>(list.size());
  if (n == 0) return -1;

  int candidate = -1;
  const int last = compareAt(n - 1, kNoNode);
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
    size_t node = 0;
    for (;;) {
      const int mid = (lo + hi) / 2;
      if (lo == prevLo && hi == prevHi) return -1;
      prevLo = lo;
      prevHi = hi;
      const int c = compareAt(mid, node);
      if (c == 0) {
        candidate = mid;
        break;
      }
      if (c < 0) {
        hi = mid;
        node = 2 * node + 1;
      } else {
        lo = mid;
        node = 2 * node + 2;
      }
      if (lo == hi) return -1;
    }
  }
  // Only the candidate is looked at: a flagged one means no city.
  if (list[static_cast<size_t>(candidate)].excluded()) return -1;
  return candidate;
}

// The first 8 bytes of a key, upper-cased, as a big-endian number padded
// with zero bytes: two such numbers compare as the texts' first 8 bytes do.
uint64_t Leading8(std::string_view key) {
  uint64_t v = 0;
  for (size_t i = 0; i < 8; ++i)
    v = (v << 8) | (i < key.size() ? static_cast<unsigned char>(AsciiUpper(key[i])) : 0u);
  return v;
}

}  // namespace

int FindCity(const CityList& list, const FrqRecord& r) {
  return HalveForCity(list, [&](int i, size_t) { return CompareCity(r, list[static_cast<size_t>(i)]); });
}

CityKeys::CityKeys(const CityList& list) : list_(&list) {
  keys_.reserve(list.size());
  for (const CityEntry& c : list) {
    const std::string_view key = CityKey(FieldView(c.name));
    keys_.push_back({Leading8(key), Leading8(key.size() > 8 ? key.substr(8) : std::string_view()),
                     static_cast<uint16_t>(c.countryNumber()),
                     static_cast<uint8_t>(key.size() < 255 ? key.size() : 255)});
  }
  if (keys_.size() > 1) {
    top_.resize(std::min(kTopNodes, 4 * keys_.size()));
    FillTop(0, 0, static_cast<int>(keys_.size()) - 1);
  }
}

void CityKeys::FillTop(size_t node, int lo, int hi) {
  if (node >= top_.size() || lo == hi) return;
  const int mid = (lo + hi) / 2;
  top_[node] = keys_[static_cast<size_t>(mid)];
  FillTop(2 * node + 1, lo, mid);
  if (mid != lo) FillTop(2 * node + 2, mid, hi);  // else the pair would repeat
}

int CityKeys::Find(const FrqRecord& r) const {
  const std::string_view recordKey = CityKey(FieldView(r.siteName));
  const size_t length = recordKey.size();
  const uint64_t mine = Leading8(recordKey);
  const uint64_t mineNext = length > 8 ? Leading8(recordKey.substr(8)) : 0;
  // The city's key is cut to the record key's length before it is compared.
  auto cutTo = [](size_t n) { return n >= 8 ? ~uint64_t{0} : ~(~uint64_t{0} >> (8 * n)); };
  const uint64_t cut = cutTo(length);
  const uint64_t cutNext = length > 8 ? cutTo(length - 8) : 0;
  const uint32_t country = r.countryNumber();
  return HalveForCity(*list_, [&](int i, size_t node) {
    const Key& k = node < top_.size() ? top_[node] : keys_[static_cast<size_t>(i)];
    const uint64_t theirs = k.leading & cut;
    if (theirs != mine) return mine < theirs ? -1 : 1;
    if (length > 8) {
      // The first 8 bytes are equal; then the next 8 likewise.
      const uint64_t theirsNext = k.next & cutNext;
      if (theirsNext != mineNext) return mineNext < theirsNext ? -1 : 1;
    }
    if (length <= 16) {
      // The record's key and the city's key cut to its length lie within the
      // 16 bytes, which hold no zero byte of a text: the names are equal.
      if (country != k.country) return country < k.country ? -1 : 1;
      return 0;
    }
    return CompareCity(r, (*list_)[static_cast<size_t>(i)]);
  });
}

void ApplyCityLocation(const CityList& list, const CityKeys& keys, FrqRecord& r) {
  const int pos = keys.Find(r);
  if (pos < 0) return;
  const CityEntry& city = list[pos];
  r.longitudeMin.set(city.longitude.get());
  r.latitudeMin.set(city.latitude.get());
  r.setRegion(city.region());
}

}  // namespace zw
