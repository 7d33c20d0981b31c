#include "sked/season_code.h"

#include <cstring>

namespace zw {

SeasonCodes DeriveSeasonCodes(std::string_view listAddress) {
  SeasonCodes s;
  size_t n = listAddress.size();
  if (n < 7) return s;
  std::memcpy(s.seasonCodeAsIs, listAddress.data() + (n - 7), 3);
  std::memcpy(s.seasonCode, s.seasonCodeAsIs, 3);
  // Upper case for ASCII letters; any other character is masked all the same.
  s.seasonCode[0] = static_cast<char>(static_cast<unsigned char>(s.seasonCode[0]) & 0x5F);
  return s;
}

}  // namespace zw
