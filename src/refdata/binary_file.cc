#include "refdata/binary_file.h"

#include <algorithm>
#include <cstring>

namespace zw {

namespace {

constexpr size_t kChunk = 65536;  // asked for at a time beyond the size the file had

}  // namespace

bool ReadGrowing(Env& env, const std::string& path, size_t maxBytes, void* (*grow)(void* to, size_t n),
                 void* to, size_t* got, std::string* err) {
  *got = 0;
  std::unique_ptr<InputFile> in = env.OpenInput(path, err);
  if (in == nullptr) return false;
  size_t want = static_cast<size_t>(std::min<uint64_t>(env.Stat(path).size, maxBytes));
  if (want == 0) want = std::min(kChunk, maxBytes);
  while (want > 0) {
    auto* at = static_cast<char*>(grow(to, *got + want)) + *got;
    const long long n = ReadUpTo(*in, at, want, err);
    if (n < 0) return false;
    *got += static_cast<size_t>(n);
    if (static_cast<size_t>(n) < want) break;  // the end of the file
    want = std::min(kChunk, maxBytes - *got);
    if (want == 0) break;
    // A file usually ends where its size said: a small read finds out
    // before the destination grows (and is copied) for bytes that never come.
    char probe[4096];
    const size_t probeSize = std::min(sizeof(probe), want);
    const long long p = ReadUpTo(*in, probe, probeSize, err);
    if (p < 0) return false;
    if (p == 0) break;
    std::memcpy(static_cast<char*>(grow(to, *got + static_cast<size_t>(p))) + *got, probe, static_cast<size_t>(p));
    *got += static_cast<size_t>(p);
    if (static_cast<size_t>(p) < probeSize) break;
    want = std::min(kChunk, maxBytes - *got);
  }
  return true;
}

bool ReadBinaryFile(Env& env, const std::string& path, std::vector<uint8_t>* bytes, std::string* err,
                    size_t maxBytes) {
  return ReadEntries(env, path, bytes, err, maxBytes);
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
