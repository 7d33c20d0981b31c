/*
 * Joins base and pattern, adding no separator of its own between them.
 */
#include "common/path.h"

namespace zw {

std::string MakePath(std::string_view base, std::string_view pattern) {
  std::string out(base);
  for (char c : pattern) out.push_back(c == '\\' ? kPathSeparator : c);
  return out;
}

}  // namespace zw
