#include "common/file_length.h"

#include <fstream>

namespace zw {

long long FileLengthOf(const std::string& path) {
  // The stream's positions are 64-bit on both builds, and it opens the path
  // the way fopen does.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return 0;
  const std::streamoff end = in.tellg();
  return end > 0 ? static_cast<long long>(end) : 0;
}

}  // namespace zw
