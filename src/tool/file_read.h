// The one place where frqdb reads a file from disk.
#pragma once

#include <string>

namespace zw::tool {

/// The whole file as bytes; false with *err when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* err);

}  // namespace zw::tool
