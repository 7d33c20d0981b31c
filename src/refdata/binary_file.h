// Whole binary files of the host's reference data, read into memory so that
// every field is decoded from bytes that are known to be there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "os/env.h"

namespace zw {

/// Reads the file (at most maxBytes of it) into memory that grow(n) provides:
/// room for n bytes in all, the earlier bytes kept, at the address it returns.
/// Asks first for as much as the file holds, then for more only as the reads
/// give it. The count read into *got; false with *err when the file cannot be
/// read.
bool ReadGrowing(Env& env, const std::string& path, size_t maxBytes, void* (*grow)(void* to, size_t n),
                 void* to, size_t* got, std::string* err);

/// The file's whole entries of T (a record of plain bytes), read straight into
/// *entries; a trailing partial entry is left out. False with *err (when
/// given) when it cannot be read, *entries then empty.
template <typename T>
bool ReadEntries(Env& env, const std::string& path, std::vector<T>* entries, std::string* err,
                 size_t maxBytes = SIZE_MAX) {
  static_assert(std::is_trivially_copyable_v<T>);
  entries->clear();
  auto grow = [](void* to, size_t n) -> void* {
    auto* v = static_cast<std::vector<T>*>(to);
    v->resize((n + sizeof(T) - 1) / sizeof(T));
    return v->data();
  };
  size_t got = 0;
  std::string why;
  const bool ok = ReadGrowing(env, path, maxBytes, grow, entries, &got, &why);
  entries->resize(ok ? got / sizeof(T) : 0);
  if (!ok && err != nullptr) *err = why;
  return ok;
}

/// The file's bytes, at most maxBytes of them, into *bytes; false with *err
/// (when given) when it cannot be read, *bytes then empty.
bool ReadBinaryFile(Env& env, const std::string& path, std::vector<uint8_t>* bytes, std::string* err,
                    size_t maxBytes = SIZE_MAX);

/// Little-endian 32-bit value at offset; bytes past the end read as zero.
int32_t ReadI32Or0(const std::vector<uint8_t>& bytes, size_t offset);

}  // namespace zw
