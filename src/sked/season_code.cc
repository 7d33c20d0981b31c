#include "sked/season_code.h"

#include <cstring>

namespace zw {

SeasonCodes DeriveSeasonCodes(std::string_view listAddress) {
  SeasonCodes s;
  size_t n = listAddress.size();
  if (n < 7) return s;
  std::memcpy(s.asIs, listAddress.data() + (n - 7), 3);
  std::memcpy(s.code, s.asIs, 3);
  // Upper case for ASCII letters; any other character is masked all the same.
  s.code[0] = static_cast<char>(static_cast<unsigned char>(s.code[0]) & 0x5F);
  return s;
}

}  // namespace zw
