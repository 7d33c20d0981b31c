// The length of a file in bytes, in 64 bits on every build: the C runtime's
// ftell holds a long, which is 32 bits on Windows and there reports a wrong
// length for a file past 4 GiB.
#pragma once

#include <string>

namespace zw {

/// Bytes in the file at path; 0 when it cannot be opened or measured.
long long FileLengthOf(const std::string& path);

}  // namespace zw
