// Whole binary files of the host's reference data, read into memory so that
// every field is decoded from bytes that are known to be there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/env.h"

namespace zw {

/// The file's bytes, at most maxBytes of them, into *bytes; false with *err
/// (when given) when it cannot be read, *bytes then empty.
bool ReadBinaryFile(Env& env, const std::string& path, std::vector<uint8_t>* bytes, std::string* err,
                    size_t maxBytes = SIZE_MAX);

/// Little-endian 32-bit value at offset; bytes past the end read as zero.
int32_t ReadI32Or0(const std::vector<uint8_t>& bytes, size_t offset);

}  // namespace zw
