// The season code of the schedule list, taken from the list's address: the
// three characters that stand before the last four ("bib12.txt" -> b12). The
// list's identifier column sometimes carries it; the parser cuts it off.
#pragma once

#include <string_view>

namespace zw {

struct SeasonCodes {
  char seasonCodeAsIs[4] = {};  // as written in the address, e.g. "b12"
  char seasonCode[4] = {};      // first character ANDed with 0x5F, e.g. "B12"
};

/// Characters n-7, n-6 and n-5 of an address of n characters; both codes are
/// empty when the address is shorter than 7 characters.
SeasonCodes DeriveSeasonCodes(std::string_view listAddress);

}  // namespace zw
