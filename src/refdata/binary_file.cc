#include "refdata/binary_file.h"

namespace zw {

bool ReadBinaryFile(Env& env, const std::string& path, std::vector<uint8_t>* bytes, std::string* err,
                    size_t maxBytes) {
  std::string text, why;
  const bool ok = ReadWholeFile(env, path, &text, &why, maxBytes);
  if (!ok) text.clear();
  if (!ok && err != nullptr) *err = why;
  bytes->assign(text.begin(), text.end());
  return ok;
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
