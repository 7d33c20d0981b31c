#include "tool/file_read.h"

#include <fstream>
#include <iterator>

namespace zw::tool {

bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *err = "cannot open " + path;
    return false;
  }
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    *err = "cannot read " + path;
    return false;
  }
  return true;
}

}  // namespace zw::tool
