// Zoneinfo files for the tests, written from the TZif layout (RFC 8536):
// version 2, no 32-bit data, the 64-bit transitions and types, then the
// POSIX rule for the times after the last transition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zw::tool::testing {

struct TzifType {
  int32_t offset;  // seconds east of UTC
  bool dst;
  std::string abbreviation;
};

inline std::string TzifBytes(const std::vector<int64_t>& transitions, const std::vector<uint8_t>& typeOf,
                             const std::vector<TzifType>& types, const std::string& rule) {
  auto be = [](uint64_t v, int bytes) {
    std::string s;
    for (int i = bytes - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  };
  std::string chars;
  std::vector<uint8_t> abbrAt;
  for (const TzifType& t : types) {
    abbrAt.push_back(static_cast<uint8_t>(chars.size()));
    chars += t.abbreviation + '\0';
  }
  auto header = [&](uint32_t times, uint32_t typeCount, uint32_t charCount) {
    return std::string("TZif2") + std::string(15, '\0') + be(0, 4) + be(0, 4) + be(0, 4) +
           be(times, 4) + be(typeCount, 4) + be(charCount, 4);
  };
  // The first block (32-bit times) holds one type and nothing else, as zic's
  // slim files do.
  std::string out = header(0, 1, 1) + be(0, 4) + std::string(1, '\0') + std::string(1, '\0') +
                    std::string(1, '\0');
  out += header(static_cast<uint32_t>(transitions.size()), static_cast<uint32_t>(types.size()),
                static_cast<uint32_t>(chars.size()));
  for (int64_t t : transitions) out += be(static_cast<uint64_t>(t), 8);
  for (uint8_t i : typeOf) out += static_cast<char>(i);
  for (size_t i = 0; i < types.size(); ++i)
    out += be(static_cast<uint32_t>(types[i].offset), 4) + static_cast<char>(types[i].dst) +
           static_cast<char>(abbrAt[i]);
  out += chars;
  return out + "\n" + rule + "\n";
}

}  // namespace zw::tool::testing
