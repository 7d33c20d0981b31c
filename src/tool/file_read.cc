#include "tool/file_read.h"

#include <fstream>

namespace zw::tool {

bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *err = "cannot open " + path;
    return false;
  }
  // istream::read turns a failing read (a folder, an I/O error) into badbit.
  bytes->clear();
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes->append(chunk, static_cast<size_t>(in.gcount()));
    if (in.eof()) break;
  }
  if (in.bad()) {
    *err = "cannot read " + path;
    return false;
  }
  return true;
}

}  // namespace zw::tool
