#include "refdata/binary_file.h"

#include <cstdio>

namespace zw {

std::vector<uint8_t> ReadBinaryFile(const std::string& path, size_t maxBytes) {
  std::vector<uint8_t> bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  // Grows with what is really read, never with what a header claims.
  uint8_t chunk[65536];
  while (bytes.size() < maxBytes) {
    size_t want = sizeof(chunk);
    if (maxBytes - bytes.size() < want) want = maxBytes - bytes.size();
    size_t got = std::fread(chunk, 1, want, f);
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (got < want) break;
  }
  std::fclose(f);
  return bytes;
}

int32_t ReadI32Or0(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) {
    size_t at = offset + i;
    if (at < bytes.size()) v |= static_cast<uint32_t>(bytes[at]) << (8 * i);
  }
  return static_cast<int32_t>(v);
}

}  // namespace zw
